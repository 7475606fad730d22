#include "controls/GXDotLabel.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QEnterEvent>
#include <gtest/gtest.h>

namespace {

class ImageUser : public TGraphicControl {
 public:
  QObject* Removed = nullptr;
  int Notifications = 0;
  void Notification(QObject* component, TOperation operation) override {
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove) {
      Removed = component;
      ++Notifications;
    }
  }
};

class LockProbe : public TGXDotLabel {
 public:
  int FrameLocks = -1, ContentLocks = -1;
  void PaintFrame(TRect& r) override {
    FrameLocks = Canvas().LockCount();
    TGXDotLabel::PaintFrame(r);
  }
  void PaintContent(TRect r) override {
    ContentLocks = Canvas().LockCount();
    TGXDotLabel::PaintContent(r);
  }
};

}  // namespace

TEST(Controls, FreeNotificationTellsOnceWhenTheComponentGoes) {
  ImageUser user;
  auto* list = new TImageList();
  user.FreeNotification(list);
  user.FreeNotification(list);  // asking twice still tells once
  QObject* const gone = list;
  delete list;
  EXPECT_EQ(user.Removed, gone);
  EXPECT_EQ(user.Notifications, 1);

  // A listener that goes first is not called afterwards.
  auto* other = new TImageList();
  {
    ImageUser shortLived;
    shortLived.FreeNotification(other);
  }
  delete other;
}

TEST(Controls, ChangeLinksReportAndUnregister) {
  TImageList list;
  int changes = 0;
  {
    TChangeLink link;
    link.OnChange = [&](TObject* s) {
      EXPECT_EQ(s, &list);
      ++changes;
    };
    list.RegisterChanges(&link);
    EXPECT_EQ(link.Sender, &list);
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::red);
    list.Add(img);
    EXPECT_EQ(changes, 1);
  }  // the link unregisters itself
  list.Clear();
  EXPECT_EQ(changes, 1);
}

TEST(Controls, PaintHoldsTheCanvasLockAroundFrameAndContent) {
  LockProbe probe;
  probe.resize(30, 20);
  QImage img(30, 20, QImage::Format_RGB32);
  probe.PaintTo(img);
  EXPECT_EQ(probe.FrameLocks, 1);
  EXPECT_EQ(probe.ContentLocks, 1);
  EXPECT_EQ(probe.Canvas().LockCount(), 0);
}

TEST(Controls, QtEventsArriveAsMessages) {
  TGXDotLabel label;
  int enter = 0, leave = 0;
  label.SetOnMouseEnter([&](TObject*) { ++enter; });
  label.SetOnMouseLeave([&](TObject*) { ++leave; });
  QEnterEvent in(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QEvent out(QEvent::Leave);
  QApplication::sendEvent(&label, &in);
  QApplication::sendEvent(&label, &out);
  EXPECT_EQ(enter, 1);
  EXPECT_EQ(leave, 1);
}

TEST(Controls, FormRendersItsColourAndControls) {
  TForm form;
  form.SetClientWidth(40);
  form.SetClientHeight(30);
  auto* label = new TGXDotLabel(&form);
  label->setGeometry(10, 5, 20, 20);
  const QImage img = form.RenderClient();
  EXPECT_EQ(img.size(), QSize(40, 30));
  EXPECT_EQ(img.pixel(0, 0), ColorToPixel(clBtnFace));
  EXPECT_EQ(img.pixel(10, 5), ColorToPixel(clBlack));  // the label's outline
}
