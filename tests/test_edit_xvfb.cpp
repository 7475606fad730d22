// An edit in a real X server: Xvfb on a display of its own choosing, the
// window found, clicked and typed into with xdotool. The waits below bound
// how long a broken run may hang; nothing is timed.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

constexpr int kPatienceMs = 30000;

// Stops a process at the end of the scope, however the test ends.
struct Stopper {
  QProcess& Process;
  ~Stopper() {
    if (Process.state() == QProcess::NotRunning) return;
    Process.terminate();
    if (!Process.waitForFinished(5000)) {
      Process.kill();
      Process.waitForFinished(5000);
    }
  }
};

// Reads from `p` until `done` holds for all output so far, or patience ends.
bool ReadUntil(QProcess& p, QByteArray& seen, const std::function<bool(const QByteArray&)>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
  while (!done(seen)) {
    if (std::chrono::steady_clock::now() > until || p.state() == QProcess::NotRunning) return false;
    p.waitForReadyRead(200);
    seen += p.readAllStandardOutput();
  }
  return true;
}

}  // namespace

TEST(EditInXvfb, ClickedTypedIntoAndBackspaced) {
  QProcess xvfb;
  Stopper stopXvfb{xvfb};
  // -displayfd 1: Xvfb takes the first free display and writes its number
  // to standard output once it accepts connections.
  xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
  ASSERT_TRUE(xvfb.waitForStarted(kPatienceMs)) << "no Xvfb (scripts/deps.sh installs it)";
  QByteArray number;
  ASSERT_TRUE(ReadUntil(xvfb, number, [](const QByteArray& s) { return s.contains('\n'); }))
      << "Xvfb gave no display: " << xvfb.readAllStandardError().toStdString();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", ":" + QString::fromLatin1(number.trimmed()));
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.remove("WAYLAND_DISPLAY");
  // A private X server comes with no desktop bus. Said so, Qt leaves D-Bus
  // alone; looking for one, libdbus keeps memory to the end, which the
  // sanitizer build would report as a leak.
  env.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");

  QProcess app;
  Stopper stopApp{app};
  app.setProcessEnvironment(env);
  app.start(GX_EDIT_WINDOW, {});
  ASSERT_TRUE(app.waitForStarted(kPatienceMs));

  const auto xdotool = [&env](const QStringList& args) {
    QProcess p;
    Stopper stop{p};
    p.setProcessEnvironment(env);
    p.start("xdotool", args);
    const bool ok = p.waitForFinished(kPatienceMs) && p.exitCode() == 0;
    EXPECT_TRUE(ok) << "xdotool " << args.join(' ').toStdString() << ": "
                    << p.readAllStandardError().toStdString();
    return QString::fromLatin1(p.readAllStandardOutput()).split('\n').value(0);
  };
  const QString window = xdotool({"search", "--sync", "--name", "^gxeditwindow$"});
  ASSERT_FALSE(window.isEmpty());
  // No window manager runs here: the window gets the keyboard from us.
  xdotool({"windowfocus", "--sync", window});
  xdotool({"mousemove", "--window", window, "60", "40", "click", "1"});
  QByteArray out;
  ASSERT_TRUE(ReadUntil(app, out, [](const QByteArray& s) { return s.contains("focused\n"); }))
      << out.toStdString();

  xdotool({"type", "--window", window, "--delay", "50", "Ab1"});
  xdotool({"key", "--window", window, "BackSpace"});
  ASSERT_TRUE(ReadUntil(app, out, [](const QByteArray& s) { return s.endsWith("text=Ab\n"); }))
      << out.toStdString();
  EXPECT_TRUE(out.contains("text=A\ntext=Ab\ntext=Ab1\ntext=Ab\n")) << out.toStdString();

  app.closeWriteChannel();
  ASSERT_TRUE(ReadUntil(app, out, [](const QByteArray& s) { return s.contains("final="); }));
  ASSERT_TRUE(app.waitForFinished(kPatienceMs));
  out += app.readAllStandardOutput();
  EXPECT_TRUE(out.endsWith("final=Ab\n")) << out.toStdString();
  EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(app.exitCode(), 0) << app.readAllStandardError().toStdString();
}
