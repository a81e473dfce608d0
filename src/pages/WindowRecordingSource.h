#pragma once

#include "RecordingSource.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace mirab::pages {

// Recording from the program's own window: the keys and mouse buttons pressed while it is
// active, as the window gets them, for where the hook cannot see the desktop. Keys go to
// the recording only (a Space would otherwise press the focused button); clicks still
// act. Buttons pressed over the record box are not recorded.
class WindowRecordingSource final : public RecordingSource {
public:
    // page: a widget of the window to watch; recordBox: the record check box.
    WindowRecordingSource(QWidget* page, QWidget* recordBox, RecordEventSink sink);
    ~WindowRecordingSource() override;

    bool Start() override;
    void Stop() override;
    // The box is told apart by where a button goes down.
    void PointerOverRecordBox(bool) override {}
    RecordingScope Scope() const override { return RecordingScope::Window; }

private:
    class Filter;

    QPointer<QWidget> page_;
    std::unique_ptr<Filter> filter_;
};

} // namespace mirab::pages
