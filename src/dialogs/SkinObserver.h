#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace mirab::dialogs {

// What a skin change would carry; nothing fills or reads it yet.
struct SkinChangedParam {
    std::uint8_t flag = 0;
    std::uint32_t value = 0;
    QString text;
};

template <class R, class P> class ReceiverImpl;

// Publishes to receivers, in the order they were attached. Receivers are not owned.
template <class R, class P> class ObserverImpl {
public:
    using Receiver = ReceiverImpl<R, P>;

    virtual ~ObserverImpl() { receivers_.clear(); }

    // A null receiver is ignored; the same receiver twice is kept twice.
    virtual void AttachReceiver(Receiver* receiver) {
        if (!receiver) {
            return;
        }
        receivers_[count_] = receiver;
        receiver->LinkObserver(this);
        ++count_;
    }
    // Removes the first entry holding receiver.
    virtual void DetachReceiver(Receiver* receiver) {
        if (!receiver) {
            return;
        }
        for (auto entry = receivers_.begin(); entry != receivers_.end(); ++entry) {
            if (entry->second == receiver) {
                receivers_.erase(entry);
                return;
            }
        }
    }
    virtual R SendToAll(P param) {
        for (Receiver* receiver : Snapshot()) {
            receiver->OnSend(param);
        }
        return R();
    }
    virtual R AskAll(P param) {
        for (Receiver* receiver : Snapshot()) {
            receiver->OnAsk(param, this);
        }
        return R();
    }

    const std::map<int, Receiver*>& Receivers() const { return receivers_; }

private:
    // A receiver may detach itself while it is called.
    std::vector<Receiver*> Snapshot() const {
        std::vector<Receiver*> all;
        for (const auto& [key, receiver] : receivers_) {
            all.push_back(receiver);
        }
        return all;
    }

    std::map<int, Receiver*> receivers_;
    int count_ = 0;
};

// Receives from observers; the base's receiving operations do nothing.
template <class R, class P> class ReceiverImpl {
public:
    using Observer = ObserverImpl<R, P>;

    virtual ~ReceiverImpl() { observers_.clear(); }

    // A null observer is stored too.
    virtual void LinkObserver(Observer* observer) { observers_[count_++] = observer; }
    // Asks every linked observer to let go of this receiver; its own map stays.
    virtual void UnlinkObservers() {
        for (const auto& [key, observer] : observers_) {
            if (observer) {
                observer->DetachReceiver(this);
            }
        }
    }
    virtual R OnSend(P) { return R(); }
    virtual R OnAsk(P, Observer*) { return R(); }

    const std::map<int, Observer*>& Observers() const { return observers_; }

private:
    std::map<int, Observer*> observers_;
    int count_ = 0;
};

using SkinChangedObserver = ObserverImpl<int, SkinChangedParam>;
using SkinChangedReceiver = ReceiverImpl<int, SkinChangedParam>;

// The one program-wide observer, alive from before start-up until exit.
extern SkinChangedObserver SkinObserver;

} // namespace mirab::dialogs
