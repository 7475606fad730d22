// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The demonstration read by a screen reader's means: a D-Bus session of its
// own, the AT-SPI bus it starts on demand, gxdemo with Qt's accessibility
// bridge on, and tests/programs/read_accessible_tree.py reading the tree
// from outside the process through pyatspi.
#include "Xvfb.h"

#include <QDir>
#include <QRegularExpression>
#include <QThread>

#include <unistd.h>
#include <algorithm>
#include <csignal>

namespace {

// The Python that has pyatspi: Debian's own first (a python3 earlier on
// PATH, such as one of a version manager, may lack the system's modules).
QString PythonWithPyatspi() {
  for (const QString& candidate : {QString("/usr/bin/python3"), QString("python3")}) {
    QProcess p;
    p.start(candidate, {"-c", "import pyatspi"});
    if (p.waitForFinished(kPatienceMs) && p.exitStatus() == QProcess::NormalExit &&
        p.exitCode() == 0)
      return candidate;
  }
  return {};
}

// A process started as the leader of a process group of its own, so that
// whatever it starts (the session bus starts the AT-SPI bus launcher, which
// starts a bus and a registry) goes with it at the end.
class TGroupProcess {
 public:
  TGroupProcess() {
    FProcess.setChildProcessModifier([] { ::setpgid(0, 0); });
  }
  ~TGroupProcess() {
    if (FProcess.processId() > 0) {
      const auto group = static_cast<pid_t>(FProcess.processId());
      ::kill(-group, SIGTERM);
      if (!FProcess.waitForFinished(5000)) ::kill(-group, SIGKILL);
      FProcess.waitForFinished(5000);
      // The launcher's children may outlive the leader by a moment.
      QThread::msleep(200);
      ::kill(-group, SIGKILL);
    }
  }
  QProcess& Process() { return FProcess; }

 private:
  QProcess FProcess;
};

struct TNode {
  QString Role, Name, Description;
  double Value = 0, Minimum = 0, Maximum = 0;
  bool HasValue = false;
};

std::vector<TNode> ParseTree(const QString& text) {
  std::vector<TNode> nodes;
  for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
    const QStringList f = line.split('\t');
    if (f.size() < 6) continue;
    TNode n{f[0], f[1], f[2]};
    n.HasValue = !f[3].isEmpty();
    n.Value = f[3].toDouble();
    n.Minimum = f[4].toDouble();
    n.Maximum = f[5].toDouble();
    nodes.push_back(n);
  }
  return nodes;
}

}  // namespace

TEST(AccessibleInXvfb, ScreenReaderReadsTheCounterAndTheBars) {
  const QString python = PythonWithPyatspi();
  if (python.isEmpty()) GTEST_SKIP() << "no python3 with pyatspi (scripts/deps.sh installs it)";

  TXvfb x("1280x1024x24");
  ASSERT_TRUE(x.Ok()) << "no Xvfb (scripts/deps.sh installs it): " << x.Errors().toStdString();
  QProcessEnvironment env = x.Env();
  QTemporaryDir runtime;  // the buses' sockets and the launcher's files
  ASSERT_TRUE(runtime.isValid());
  env.insert("XDG_RUNTIME_DIR", runtime.path());
  env.insert("HOME", runtime.path());

  TGroupProcess bus;
  bus.Process().setProcessEnvironment(env);
  bus.Process().start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
  ASSERT_TRUE(bus.Process().waitForStarted(kPatienceMs)) << "no dbus-daemon";
  QByteArray address;
  ASSERT_TRUE(ReadUntil(bus.Process(), address, [](const QByteArray& s) {
    return s.contains('\n');
  })) << bus.Process().readAllStandardError().toStdString();
  env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLatin1(address.trimmed()));

  QProcessEnvironment demoEnv = env;
  demoEnv.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  TGroupProcess demo;
  demo.Process().setProcessEnvironment(demoEnv);
  demo.Process().start(GX_DEMO, {});
  ASSERT_TRUE(demo.Process().waitForStarted(kPatienceMs));

  // The demonstration registers on the bus some time after it starts, and
  // its counter moves: read until the tree shows the counter past zero.
  const QString script = QString(GX_SOURCE) + "/tests/programs/read_accessible_tree.py";
  std::vector<TNode> nodes;
  QString output, errors;
  const QRegularExpression number("^[1-9][0-9]*$");
  const auto counterShown = [&] {
    return std::any_of(nodes.begin(), nodes.end(), [&](const TNode& n) {
      return (n.Role == "label" || n.Role == "static") && number.match(n.Name).hasMatch();
    });
  };
  for (int attempt = 0; attempt < 5 && !counterShown(); ++attempt) {
    QProcess reader;
    Stopper stopReader{reader};
    reader.setProcessEnvironment(env);
    // The tree, then two seconds of the events a screen reader announces.
    reader.start(python, {script, "gxdemo", "20", "2"});
    ASSERT_TRUE(reader.waitForFinished(kPatienceMs + 10000)) << "the reader hangs";
    output = QString::fromUtf8(reader.readAllStandardOutput());
    errors = QString::fromUtf8(reader.readAllStandardError());
    nodes = ParseTree(output);
    if (!counterShown()) QThread::msleep(500);
  }
  ASSERT_FALSE(nodes.empty()) << "gxdemo never showed on the AT-SPI bus: " << errors.toStdString();

  // The segment display (and the dot label) read the count.
  EXPECT_TRUE(counterShown()) << output.toStdString();

  // The two bar gauges: progress bars at 50 and 70 of 100, their view
  // texts as descriptions.
  std::vector<const TNode*> bars;
  for (const TNode& n : nodes)
    if (n.Role == "progress bar") bars.push_back(&n);
  ASSERT_EQ(bars.size(), 2u) << output.toStdString();
  std::vector<double> values;
  for (const TNode* b : bars) {
    EXPECT_TRUE(b->HasValue);
    EXPECT_EQ(b->Minimum, 0);
    EXPECT_EQ(b->Maximum, 100);
    values.push_back(b->Value);
  }
  std::sort(values.begin(), values.end());
  EXPECT_EQ(values, (std::vector<double>{50, 70}));
  EXPECT_TRUE(std::any_of(bars.begin(), bars.end(), [](const TNode* b) {
    return b->Description.startsWith("70 (70");
  })) << output.toStdString();

  // The counter's changes are announced: name changes of a static text
  // whose name is the new count, and text changes of the edit box that
  // counts too.
  QStringList announced;
  bool textChanges = false;
  for (const QString& line : output.split('\n')) {
    const QStringList f = line.split('\t');
    if (f.size() != 4 || f[0] != "event") continue;
    if (f[1] == "object:property-change:accessible-name" && (f[2] == "label" || f[2] == "static") &&
        number.match(f[3]).hasMatch())
      announced << f[3];
    textChanges |= f[1].startsWith("object:text-changed") && f[2] == "text";
  }
  ASSERT_FALSE(announced.isEmpty()) << output.toStdString();
  EXPECT_GT(announced.last().toLongLong(), announced.first().toLongLong())
      << "the count moves on while the reader listens";
  EXPECT_TRUE(textChanges) << output.toStdString();

  // The edit boxes: one plain text, the masked one a password text.
  EXPECT_TRUE(std::any_of(nodes.begin(), nodes.end(),
                          [](const TNode& n) { return n.Role == "password text"; }));
}
