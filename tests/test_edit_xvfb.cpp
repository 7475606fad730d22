// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// An edit in a real X server: Xvfb on a display of its own choosing, the
// window found, clicked and typed into with xdotool.
#include "Xvfb.h"

TEST(EditInXvfb, ClickedTypedIntoAndBackspaced) {
  TXvfb x("640x480x24");
  ASSERT_TRUE(x.Ok()) << "no Xvfb (scripts/deps.sh installs it): " << x.Errors().toStdString();
  const QProcessEnvironment& env = x.Env();

  QProcess app;
  Stopper stopApp{app};
  app.setProcessEnvironment(env);
  app.start(GX_EDIT_WINDOW, {});
  ASSERT_TRUE(app.waitForStarted(kPatienceMs));

  const auto xdotool = [&x](const QStringList& args) { return x.Xdotool(args); };
  const QString window = xdotool({"search", "--sync", "--name", "^gxeditwindow$"});
  ASSERT_FALSE(window.isEmpty());
  // No window manager runs here: the window gets the keyboard from us.
  xdotool({"windowfocus", "--sync", window});
  xdotool({"mousemove", "--window", window, "60", "40", "click", "1"});
  QByteArray out;
  ASSERT_TRUE(ReadUntil(app, out, [](const QByteArray& s) { return s.contains("click\n"); }))
      << out.toStdString();
  // The mouse events come first, then the focus the click gives.
  EXPECT_TRUE(out.startsWith("down\nfocused\nup\nclick\n")) << out.toStdString();

  xdotool({"type", "--window", window, "--delay", "50", "Ab1"});
  xdotool({"key", "--window", window, "BackSpace"});
  ASSERT_TRUE(ReadUntil(app, out, [](const QByteArray& s) { return s.endsWith("text=Ab\n"); }))
      << out.toStdString();
  EXPECT_TRUE(out.contains("text=A\ntext=Ab\ntext=Ab1\ntext=Ab\n")) << out.toStdString();

  // Letters beyond ASCII from the keyboard (é, 한) arrive whole, one change
  // each. They are typed one at a time, and again when one did not arrive: xdotool maps a spare
  // key to such a letter for the moment it types it, and a window that
  // reads the new mapping late sees a key without a letter. A letter that
  // arrived is never typed again.
  const auto typeLetter = [&](const char* letter, const QByteArray& text) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      xdotool({"type", "--window", window, "--delay", "50", letter});
      if (ReadUntil(
              app, out, [&](const QByteArray& s) { return s.endsWith(text); }, 8000))
        return true;
    }
    return false;
  };
  ASSERT_TRUE(typeLetter("\u00e9", "text=Ab\u00e9\n")) << out.toStdString();
  ASSERT_TRUE(typeLetter("\ud55c", "text=Ab\u00e9\ud55c\n")) << out.toStdString();
  EXPECT_TRUE(out.endsWith("text=Ab\ntext=Ab\u00e9\ntext=Ab\u00e9\ud55c\n")) << out.toStdString();

  app.closeWriteChannel();
  ASSERT_TRUE(ReadUntil(app, out, [](const QByteArray& s) { return s.contains("final="); }));
  ASSERT_TRUE(app.waitForFinished(kPatienceMs));
  out += app.readAllStandardOutput();
  EXPECT_TRUE(out.endsWith("final=Ab\u00e9\ud55c\n")) << out.toStdString();
  EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(app.exitCode(), 0) << app.readAllStandardError().toStdString();
}

// Beside Qt's own widgets: a click on the bar gauge leaves the keyboard
// focus in the line edit, and Tab goes on from there to the edit box.
TEST(EditInXvfb, BarClickKeepsFocusAndTabReachesTheEdit) {
  TXvfb x("640x480x24");
  ASSERT_TRUE(x.Ok()) << "no Xvfb (scripts/deps.sh installs it): " << x.Errors().toStdString();

  QProcess app;
  Stopper stopApp{app};
  app.setProcessEnvironment(x.Env());
  app.start(GX_EDIT_WINDOW, {"--neighbours"});
  ASSERT_TRUE(app.waitForStarted(kPatienceMs));

  const auto xdotool = [&x](const QStringList& args) { return x.Xdotool(args); };
  const QString window = xdotool({"search", "--sync", "--name", "^gxeditwindow$"});
  ASSERT_FALSE(window.isEmpty());
  xdotool({"windowfocus", "--sync", window});

  QByteArray out;
  xdotool({"mousemove", "--window", window, "40", "97", "click", "1"});
  ASSERT_TRUE(ReadUntil(app, out, [](const QByteArray& s) { return s.endsWith("focus=line\n"); }))
      << out.toStdString();

  // The bar takes no focus: what is typed after clicking it reaches the line.
  xdotool({"mousemove", "--window", window, "240", "97", "click", "1"});
  xdotool({"type", "--window", window, "--delay", "50", "q"});
  ASSERT_TRUE(ReadUntil(app, out, [](const QByteArray& s) { return s.contains("line=q\n"); }))
      << out.toStdString();
  EXPECT_FALSE(out.contains("focus=bar")) << out.toStdString();

  // Tab from the line skips the bar and reaches the edit box, which types.
  xdotool({"key", "--window", window, "Tab"});
  ASSERT_TRUE(ReadUntil(app, out, [](const QByteArray& s) { return s.contains("focus=edit\n"); }))
      << out.toStdString();
  xdotool({"type", "--window", window, "--delay", "50", "7"});
  ASSERT_TRUE(ReadUntil(app, out, [](const QByteArray& s) { return s.contains("text=7\n"); }))
      << out.toStdString();
  EXPECT_TRUE(out.contains("focused\n")) << out.toStdString();
  EXPECT_EQ(out.count("focus="), 2) << out.toStdString();

  app.closeWriteChannel();
  ASSERT_TRUE(ReadUntil(app, out, [](const QByteArray& s) { return s.contains("final="); }));
  ASSERT_TRUE(app.waitForFinished(kPatienceMs));
}

// The clipboard between programs: another program owns it while the edit
// pastes, and reads what the edit copied or cut.
TEST(EditClipboardInXvfb, PasteCopyAndCutInEachMode) {
  struct Case {
    const char* Mode;
    const char* Text;
    const char* Pasted;  // the text after Ctrl+V with "-12.5x" on the clipboard
    const char* Copied;  // the clipboard after Ctrl+C
    const char* Cut;     // the text after Ctrl+X
  } cases[] = {
      {"plain", "ab", "ab-12.5x", "ab-12.5x", ""},
      {"numeral", "0", "-12.5", "-12.5", "0"},
      {"mask", "pw", "pw-12.5x", "-12.5x", "pw-12.5x"},
      {"readonly", "ab", "ab", "ab", "ab"},
  };
  TXvfb x("640x480x24");
  ASSERT_TRUE(x.Ok()) << "no Xvfb (scripts/deps.sh installs it): " << x.Errors().toStdString();
  const QProcessEnvironment& env = x.Env();
  const auto xdotool = [&x](const QStringList& args) { return x.Xdotool(args); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Mode);
    QProcess owner;
    Stopper stopOwner{owner};
    owner.setProcessEnvironment(env);
    owner.start(GX_CLIPBOARD, {"set", "-12.5x"});
    QByteArray owned;
    ASSERT_TRUE(ReadUntil(owner, owned, [](const QByteArray& s) { return s.contains("owned\n"); }));

    QProcess app;
    Stopper stopApp{app};
    app.setProcessEnvironment(env);
    app.start(GX_EDIT_WINDOW, {c.Mode, QString("text=") + c.Text});
    ASSERT_TRUE(app.waitForStarted(kPatienceMs));
    const QString window = xdotool({"search", "--sync", "--name", "^gxeditwindow$"});
    ASSERT_FALSE(window.isEmpty());
    xdotool({"windowfocus", "--sync", window});
    xdotool({"mousemove", "--window", window, "60", "40", "click", "1"});
    QByteArray out;
    ASSERT_TRUE(ReadUntil(app, out, [](const QByteArray& s) { return s.contains("click\n"); }));

    // Escape changes nothing but reports the text in every mode: once it
    // is reported, the key before it was handled.
    const auto press = [&](const char* key, const std::string& text) {
      xdotool({"key", "--window", window, key, "Escape"});
      const QByteArray line = QByteArray("text=") + text.c_str() + "\n";
      out.clear();
      return ReadUntil(app, out, [&](const QByteArray& s) { return s.endsWith(line); });
    };
    const auto clipboard = [&x] { return x.Run(GX_CLIPBOARD, {"get"}).toStdString(); };
    EXPECT_TRUE(press("ctrl+v", c.Pasted)) << out.toStdString();
    EXPECT_TRUE(press("ctrl+c", c.Pasted)) << out.toStdString();
    EXPECT_EQ(clipboard(), c.Copied);
    EXPECT_TRUE(press("ctrl+x", c.Cut)) << out.toStdString();
    EXPECT_EQ(clipboard(), c.Copied);  // a cut copies as a copy does, or nothing

    app.closeWriteChannel();
    owner.closeWriteChannel();
    ASSERT_TRUE(app.waitForFinished(kPatienceMs));
    ASSERT_TRUE(owner.waitForFinished(kPatienceMs));
    EXPECT_EQ(app.exitCode(), 0) << app.readAllStandardError().toStdString();
  }
}

// Line mode from the real keyboard: each sequence goes to a fresh window
// holding "12345", after a click and End. Escape, which edits nothing, makes
// the window report its text, caret and selection once every key before it
// was handled.
TEST(EditInXvfb, LineModeKeysAndAClick) {
  struct Case {
    const char* Keys;   // xdotool key names, one after another
    const char* State;  // text|caret|selection start|selection length
  } cases[] = {
      {"Home X", "X12345|1|-1|0"},
      {"Left Left BackSpace", "1245|2|-1|0"},
      {"Home Delete", "2345|0|-1|0"},
      {"shift+Left shift+Left x", "123x|4|-1|0"},
      {"shift+Left shift+Left", "12345|3|3|2"},
      {"ctrl+a y", "y|1|-1|0"},
      {"ctrl+a", "12345|5|0|5"},
      {"Left x ctrl+z", "12345|4|-1|0"},
      {"Home x y ctrl+z", "x12345|1|-1|0"},
  };
  TXvfb x("640x480x24");
  ASSERT_TRUE(x.Ok()) << "no Xvfb (scripts/deps.sh installs it): " << x.Errors().toStdString();
  const auto xdotool = [&x](const QStringList& args) { return x.Xdotool(args); };
  // The state the window reports after the keys, or "" when none came.
  const auto state = [](QProcess& app, QByteArray& out) -> QByteArray {
    out.clear();
    const auto reported = [](const QByteArray& s) {
      const qsizetype at = s.lastIndexOf("state=");
      return at >= 0 && s.indexOf('\n', at) > at;
    };
    if (!ReadUntil(app, out, reported)) return {};
    const qsizetype at = out.lastIndexOf("state=") + 6;
    return out.mid(at, out.indexOf('\n', at) - at);
  };
  const auto run = [&](const auto& body) {
    QProcess app;
    Stopper stopApp{app};
    app.setProcessEnvironment(x.Env());
    app.start(GX_EDIT_WINDOW, {"line", "text=12345"});
    ASSERT_TRUE(app.waitForStarted(kPatienceMs));
    const QString window = xdotool({"search", "--sync", "--name", "^gxeditwindow$"});
    ASSERT_FALSE(window.isEmpty());
    xdotool({"windowfocus", "--sync", window});
    xdotool({"mousemove", "--window", window, "60", "40", "click", "1"});
    QByteArray out;
    ASSERT_TRUE(ReadUntil(app, out, [](const QByteArray& s) { return s.contains("click\n"); }))
        << out.toStdString();
    body(app, window, out);
    app.closeWriteChannel();
    ASSERT_TRUE(app.waitForFinished(kPatienceMs));
    EXPECT_EQ(app.exitCode(), 0) << app.readAllStandardError().toStdString();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Keys);
    run([&](QProcess& app, const QString& window, QByteArray& out) {
      QStringList keys = {"key", "--window", window, "End"};
      keys += QString(c.Keys).split(' ');
      keys += "Escape";
      xdotool(keys);
      const QByteArray got = state(app, out);
      EXPECT_EQ(got.left(got.lastIndexOf('|')).toStdString(), c.State) << out.toStdString();
    });
  }

  // A click on a character's left half puts the caret before it.
  run([&](QProcess& app, const QString& window, QByteArray& out) {
    xdotool({"key", "--window", window, "Escape"});
    const QByteArray first = state(app, out);
    const QList<QByteArray> parts = first.split('|');
    ASSERT_EQ(parts.size(), 5) << out.toStdString();
    const QList<QByteArray> cells = parts[4].split(';');
    ASSERT_EQ(cells.size(), 2) << out.toStdString();
    const QList<QByteArray> lefts = cells[0].split(',');
    ASSERT_EQ(lefts.size(), 5) << out.toStdString();
    for (const int i : {3, 0, 2}) {
      SCOPED_TRACE(i);
      const QString px = QString::number(lefts[i].toInt() + 1);
      xdotool({"mousemove", "--window", window, px, QString::fromLatin1(cells[1]), "click", "1"});
      xdotool({"key", "--window", window, "Escape"});
      const QByteArray got = state(app, out);
      EXPECT_TRUE(got.startsWith("12345|" + QByteArray::number(i) + "|-1|0|")) << out.toStdString();
    }
    // Typing goes in at the caret the click left.
    xdotool({"type", "--window", window, "--delay", "50", "z"});
    xdotool({"key", "--window", window, "Escape"});
    EXPECT_TRUE(state(app, out).startsWith("12z345|3|-1|0|")) << out.toStdString();
  });
}
