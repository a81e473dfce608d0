#include "WindowRecordingSource.h"

#include "KeyEventVirtualKey.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <optional>
#include <utility>

namespace mirab::pages {

namespace {

// The hook's message numbers of a button going down (up is one more) and its flag.
struct ButtonCode {
    std::uintptr_t down;
    std::intptr_t flag;
};

constexpr std::intptr_t kForwardFlag = 1;
constexpr std::intptr_t kBackFlag = 2;

std::optional<ButtonCode> CodeOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return ButtonCode{0x201, 0};
    case Qt::RightButton:
        return ButtonCode{0x204, 0};
    case Qt::MiddleButton:
        return ButtonCode{0x207, 0};
    case Qt::BackButton:
        return ButtonCode{0x20B, kBackFlag};
    case Qt::ForwardButton:
        return ButtonCode{0x20B, kForwardFlag};
    default:
        return std::nullopt;
    }
}

} // namespace

// Watches the top-level window itself: it gets each input event once, before any widget.
class WindowRecordingSource::Filter : public QObject {
public:
    Filter(QWidget* recordBox, RecordEventSink sink)
        : recordBox_(recordBox), sink_(std::move(sink)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            OnKey(static_cast<const QKeyEvent&>(*event));
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            OnButton(static_cast<QWindow*>(watched), static_cast<const QMouseEvent&>(*event));
            return false;
        default:
            return false;
        }
    }

private:
    // A held key repeats in pairs of press and release: only the first press counts.
    void OnKey(const QKeyEvent& key) {
        if (key.isAutoRepeat()) {
            return;
        }
        const std::uint32_t code = VirtualKeyOf(key);
        if (code != 0) {
            sink_(code, key.type() == QEvent::KeyRelease ? 1 : 0);
        }
    }

    void OnButton(QWindow* window, const QMouseEvent& mouse) {
        const std::optional<ButtonCode> code = CodeOf(mouse.button());
        if (!code || OverRecordBox(window, mouse.position().toPoint())) {
            return;
        }
        const bool up = mouse.type() == QEvent::MouseButtonRelease;
        sink_(code->down + (up ? 1 : 0), code->flag);
    }

    bool OverRecordBox(QWindow* window, const QPoint& point) const {
        if (!recordBox_ || !recordBox_->isVisible() ||
            recordBox_->window()->windowHandle() != window) {
            return false;
        }
        const QPoint inBox = recordBox_->mapFrom(recordBox_->window(), point);
        return recordBox_->rect().contains(inBox);
    }

    QPointer<QWidget> recordBox_;
    RecordEventSink sink_;
};

WindowRecordingSource::WindowRecordingSource(QWidget* page, QWidget* recordBox,
                                             RecordEventSink sink)
    : page_(page), filter_(std::make_unique<Filter>(recordBox, std::move(sink))) {}

WindowRecordingSource::~WindowRecordingSource() {
    Stop();
}

bool WindowRecordingSource::Start() {
    QWindow* window = page_ ? page_->window()->windowHandle() : nullptr;
    if (!window) {
        return false;
    }
    window->installEventFilter(filter_.get());
    return true;
}

void WindowRecordingSource::Stop() {
    if (page_ && page_->window()->windowHandle()) {
        page_->window()->windowHandle()->removeEventFilter(filter_.get());
    }
}

} // namespace mirab::pages
