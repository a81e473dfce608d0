#pragma once

#include "EventSink.h"
#include "OwnDisplay.h"

#include "keyboard/XkbKeyboard.h"

#include <X11/Xlib.h>
#include <X11/extensions/record.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace mirab::hook {

// Keys and mouse buttons of the whole X display, caught with the RECORD extension on
// connections and a thread of its own, handed to the sink as they happen.
class RecordThread {
public:
    // None, with the reason in `why`, without a display, RECORD or XKB.
    static std::unique_ptr<RecordThread> Start(EventSink& sink, std::string& why);
    // Ends the recording, joins the thread, then closes the connections.
    ~RecordThread();
    RecordThread(const RecordThread&) = delete;
    RecordThread& operator=(const RecordThread&) = delete;

    // False once the display has gone away or ended the recording by itself.
    bool Running() const { return running_; }

private:
    struct DeviceEvent {
        std::uint8_t type;
        std::uint8_t detail; // keycode or button
    };

    RecordThread(EventSink& sink, OwnDisplay control, OwnDisplay data, XRecordContext context,
                 std::unique_ptr<keyboard::XkbKeyboard> keyboard);
    static void Intercept(XPointer self, XRecordInterceptData* data);
    void Run();
    // True when the recording ended with its end of data, false when the display went.
    bool Capture();
    void DeliverBatch();

    EventSink& sink_;
    OwnDisplay control_;
    OwnDisplay data_;
    XRecordContext context_;
    std::unique_ptr<keyboard::XkbKeyboard> keyboard_;
    std::vector<DeviceEvent> batch_; // the thread's own, as is ended_
    bool ended_ = false;
    std::atomic<bool> running_{true};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace mirab::hook
