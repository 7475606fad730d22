#include "platform/Forms.h"

#include "platform/DeviceMap.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>

namespace gx {

TTimer::TTimer(QObject* owner) : TComponent(owner) {
  QObject::connect(&FTimer, &QTimer::timeout, this, [this] { CallHandler(FOnTimer, this); });
  Update();
}

void TTimer::SetEnabled(bool v) {
  if (v == FEnabled) return;
  FEnabled = v;
  Update();
}

void TTimer::SetInterval(int v) {
  if (v == FInterval) return;
  FInterval = v;
  Update();
}

void TTimer::Update() {
  FTimer.stop();
  if (FEnabled && FInterval > 0) {
    FTimer.setInterval(FInterval);
    FTimer.start();
  }
}

TChangeLink::~TChangeLink() {
  if (Sender) Sender->UnRegisterChanges(this);
}

TCustomImageList::~TCustomImageList() {
  for (TChangeLink* link : FLinks) link->Sender = nullptr;
}

void TCustomImageList::SetWidth(int v) {
  if (v == FWidth || v <= 0) return;
  FWidth = v;
  Clear();
}

void TCustomImageList::SetHeight(int v) {
  if (v == FHeight || v <= 0) return;
  FHeight = v;
  Clear();
}

int TCustomImageList::Add(const QImage& image) {
  QImage img = image.convertToFormat(QImage::Format_ARGB32);
  if (img.width() != FWidth || img.height() != FHeight)
    img = img.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  FImages.push_back(std::move(img));
  Changed();
  return Count() - 1;
}

void TCustomImageList::Clear() {
  if (FImages.empty()) return;
  FImages.clear();
  Changed();
}

void TCustomImageList::GetBitmap(int index, TBitmap* bitmap) const {
  if (!bitmap || index < 0 || index >= Count()) return;
  // The image drawn onto white: see-through pixels come out white, which a
  // bitmap in transparent mode then leaves undrawn when its bottom-left
  // pixel is one of them. Kept until the images change: controls ask for
  // the same image on every paint.
  FOnWhite.resize(FImages.size());
  QImage& onWhite = FOnWhite[static_cast<std::size_t>(index)];
  if (onWhite.isNull()) {
    onWhite = QImage(FWidth, FHeight, QImage::Format_RGB32);
    onWhite.fill(0xFFFFFFFFu);
    QPainter p(&onWhite);
    p.drawImage(0, 0, FImages[static_cast<std::size_t>(index)]);
  }
  bitmap->SetImage(onWhite);
}

QByteArray TCustomImageList::Bitmap() const {
  QByteArray bytes;
  if (FImages.empty()) return bytes;
  QImage strip(FWidth * Count(), FHeight, QImage::Format_ARGB32);
  strip.fill(0u);
  QPainter p(&strip);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  for (int i = 0; i < Count(); ++i) p.drawImage(i * FWidth, 0, FImages[static_cast<std::size_t>(i)]);
  p.end();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  strip.save(&buffer, "PNG");
  return bytes;
}

void TCustomImageList::SetBitmap(const QByteArray& png) {
  std::vector<QImage> images;
  if (!png.isEmpty()) {
    QImage strip = DecodePicture(png, "Image list data");
    if (strip.height() != FHeight || strip.width() % FWidth != 0)
      throw EConvertError("Image list strip does not match the image size");
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    for (int x = 0; x < strip.width(); x += FWidth) images.push_back(strip.copy(x, 0, FWidth, FHeight));
  }
  FImages = std::move(images);
  Changed();
}

void TCustomImageList::RegisterChanges(TChangeLink* link) {
  if (!link || std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end()) return;
  link->Sender = this;
  FLinks.push_back(link);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* link) {
  auto it = std::find(FLinks.begin(), FLinks.end(), link);
  if (it == FLinks.end()) return;
  (*it)->Sender = nullptr;
  FLinks.erase(it);
}

void TCustomImageList::Changed() {
  FOnWhite.clear();
  const auto links = FLinks;  // a handler may unregister its link
  for (TChangeLink* link : links) CallHandler(link->OnChange, this);
}

TForm::TForm(QWidget* parent) : QWidget(parent) {
  // The form fills its client area itself: nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  FFont.OnChange = [this](TObject*) {
    if (FTakingFont) return;
    FTakingFont = true;
    setFont(FFont.ToQFont());
    FFont.SetQFont(font());
    FTakingFont = false;
    // The controls following the form take its font's colour too, which is
    // no part of the Qt font.
    update();
  };
}

TFont* TForm::Font() {
  if (!FFont.HoldsQFont(font())) {
    FTakingFont = true;
    FFont.SetQFont(font());
    FTakingFont = false;
  }
  return &FFont;
}

void TForm::SetLeft(int v) {
  // Held like a control's, so the window's far edge Qt keeps as an int
  // never wraps.
  FLeft = ClampControlPosition(v);
  move(FLeft, FTop);
}
void TForm::SetTop(int v) {
  FTop = ClampControlPosition(v);
  move(FLeft, FTop);
}
void TForm::SetWidth(int v) {
  FWidth = std::max(0, v);
  if (!FClientWidthSet) ResizeClient(FWidth, height());
}
void TForm::SetHeight(int v) {
  FHeight = std::max(0, v);
  if (!FClientHeightSet) ResizeClient(width(), FHeight);
}
void TForm::SetClientWidth(int v) {
  FClientWidthSet = true;
  ResizeClient(std::max(0, v), height());
}
void TForm::SetClientHeight(int v) {
  FClientHeightSet = true;
  ResizeClient(width(), std::max(0, v));
}
void TForm::ResizeClient(int w, int h) {
  resize(w, h);
  // A hidden window hears of its new size only when it is shown: its
  // controls take their places now.
  AlignControls(this);
}
void TForm::SetCaption(const std::string& v) {
  FCaption = v;
  setWindowTitle(QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size())));
}
void TForm::SetColor(TColorArg v) {
  FColor = v;
  update();
}

void TForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ToQColor(FColor, palette()));
}

QImage TForm::RenderClient(double ratio) {
  ratio = SaneRatio(ratio);
  const QSize device(static_cast<int>(DeviceEdge(width(), ratio)),
                     static_cast<int>(DeviceEdge(height(), ratio)));
  QImage image(device, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(0u);
  render(&image);
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace gx
