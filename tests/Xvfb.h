// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Tests in a real X server: an Xvfb of their own on the first free display,
// xdotool to drive windows and ImageMagick's import to photograph them. The
// waits bound how long a broken run may hang; nothing is timed.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>

inline constexpr int kPatienceMs = 30000;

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
inline bool ReadUntil(QProcess& p, QByteArray& seen,
                      const std::function<bool(const QByteArray&)>& done,
                      int patienceMs = kPatienceMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
  while (!done(seen)) {
    if (std::chrono::steady_clock::now() > until || p.state() == QProcess::NotRunning) return false;
    p.waitForReadyRead(200);
    seen += p.readAllStandardOutput();
  }
  return true;
}

// An X server for one test, and the environment its programs run in.
class TXvfb {
 public:
  // Starts Xvfb; Ok() tells whether it runs and gave its display.
  explicit TXvfb(const QString& screen = "800x600x24") {
    // -displayfd 1: Xvfb takes the first free display and writes its number
    // to standard output once it accepts connections.
    FServer.start("Xvfb", {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"});
    if (!FServer.waitForStarted(kPatienceMs)) return;
    QByteArray number;
    if (!ReadUntil(FServer, number, [](const QByteArray& s) { return s.contains('\n'); })) return;
    FEnv = QProcessEnvironment::systemEnvironment();
    FEnv.insert("DISPLAY", ":" + QString::fromLatin1(number.trimmed()));
    FEnv.insert("QT_QPA_PLATFORM", "xcb");
    FEnv.remove("WAYLAND_DISPLAY");
    // A private X server comes with no desktop bus. Said so, Qt leaves
    // D-Bus alone; looking for one, libdbus keeps memory to the end, which
    // the sanitizer build would report as a leak.
    FEnv.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    FOk = true;
  }
  bool Ok() const { return FOk; }
  QString Errors() { return QString::fromLocal8Bit(FServer.readAllStandardError()); }
  const QProcessEnvironment& Env() const { return FEnv; }

  // Runs a command against this server; its first line of output.
  QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    Stopper stop{p};
    p.setProcessEnvironment(FEnv);
    p.start(program, args);
    const bool ok = p.waitForFinished(kPatienceMs) && p.exitCode() == 0;
    EXPECT_TRUE(ok) << program.toStdString() << " " << args.join(' ').toStdString() << ": "
                    << p.readAllStandardError().toStdString();
    return QString::fromLatin1(p.readAllStandardOutput()).split('\n').value(0);
  }
  QString Xdotool(const QStringList& args) { return Run("xdotool", args); }

  // A photograph of the whole screen.
  QImage Photograph() {
    QTemporaryDir dir;
    const QString file = dir.filePath("screen.png");
    Run("import", {"-window", "root", file});
    return QImage(file).convertToFormat(QImage::Format_RGB32);
  }

 private:
  QProcess FServer;
  Stopper FStop{FServer};
  QProcessEnvironment FEnv;
  bool FOk = false;
};
