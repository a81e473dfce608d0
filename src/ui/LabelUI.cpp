/*
 * Shows text or an image in a QLabel. An image is rendered at the label's size in device pixels,
 * and again when that size or the pixel ratio changes. List rows keep their whole text beside the
 * shown one and cut it anew at each resize.
 */
#include "LabelUI.h"

#include "ResourceManager.h"

#include <QEvent>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace mirab::ui {

CLabelUI::CLabelUI(QLabel* widget) : CControlUI(widget) {}

// The void pointer must be cast back to the class that goes with the name: a CTextUI asked for
// "Text" gives a CTextUI pointer, asked for "Label" a CLabelUI pointer.
void* CLabelUI::GetInterface(const QString& name) {
    return name == QStringLiteral("Label") ? this : CControlUI::GetInterface(name);
}

void CLabelUI::SetAttribute(const QString& name, const QString& value) {
    if (name.compare(QStringLiteral("image"), Qt::CaseInsensitive) == 0) {
        SetImage(value);
        return;
    }
    CControlUI::SetAttribute(name, value);
}

void CLabelUI::SetImage(const QString& file) {
    image_ = file;
    // An invalid size equals no size that can be drawn, so a new file is rendered even when the
    // label's size has not changed.
    renderedSize_ = QSize();
    RenderImage();
}

bool CLabelUI::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == GetWidget() && !image_.isEmpty() &&
        (type == QEvent::Resize || type == QEvent::Show || type == QEvent::ScreenChangeInternal)) {
        RenderImage();
    }
    return CControlUI::eventFilter(watched, event);
}

// Renders only when the size or the pixel ratio changed: a resize to the same size, or
// the pixmap's own update, draws nothing again.
void CLabelUI::RenderImage() {
    auto* label = static_cast<QLabel*>(GetWidget());
    // A hidden label may not have been laid out yet, so its minimum size counts. If that is empty
    // too, rendering waits for a later show or resize event.
    const QSize size = label->isVisible() ? label->size() : label->minimumSize();
    const qreal ratio = label->devicePixelRatioF();
    if (size.isEmpty() || (size == renderedSize_ && ratio == renderedRatio_)) {
        return;
    }
    renderedSize_ = size;
    renderedRatio_ = ratio;
    QImageReader reader(CResourceManager::Instance().ResourceFile(image_));
    // A 100x40 label at ratio 1.5 gets 150x60 pixels, shown as 100x40 again through the ratio set
    // on the pixmap. The image takes the label's proportions, not its own.
    reader.setScaledSize(size * ratio);
    QPixmap pixmap = QPixmap::fromImage(reader.read());
    pixmap.setDevicePixelRatio(ratio);
    label->setScaledContents(false);
    label->setPixmap(pixmap);
}

CTextUI::CTextUI(QLabel* widget) : CLabelUI(widget) {
    widget->setWordWrap(true);
}

void* CTextUI::GetInterface(const QString& name) {
    return name == QStringLiteral("Text") ? this : CLabelUI::GetInterface(name);
}

CListLabelElementUI::CListLabelElementUI() : CLabelUI(new QLabel) {
    GetWidget()->setProperty("listrow", true);
}

void* CListLabelElementUI::GetInterface(const QString& name) {
    return name == QStringLiteral("ListLabelElement") ? this : CLabelUI::GetInterface(name);
}

void CListLabelElementUI::ShowText(const QString& shown) {
    whole_ = shown;
    Elide();
}

bool CListLabelElementUI::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GetWidget() && event->type() == QEvent::Resize) {
        Elide();
    }
    return CLabelUI::eventFilter(watched, event);
}

// Before the row has its width there is nothing to fit into: the whole text stands.
void CListLabelElementUI::Elide() {
    // Each cut starts from whole_, not from the label's text; otherwise a row made narrow and then
    // wide again would not get its lost letters back.
    auto* label = static_cast<QLabel*>(GetWidget());
    const int width = label->contentsRect().width();
    const QString shown =
        width > 0 ? label->fontMetrics().elidedText(whole_, Qt::ElideMiddle, width) : whole_;
    label->setText(shown);
    if (GetToolTip().isEmpty()) {
        label->setToolTip(shown == whole_ ? QString() : whole_);
    }
}

} // namespace mirab::ui
