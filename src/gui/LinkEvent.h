#pragma once

#include "link/SerialLink.h"

#include <QEvent>

namespace vekora::gui {

// What the link's threads and the keystroke transfer post to the main window: the
// queued-event form of the line-ready and status window messages.
class LinkEvent : public QEvent {
public:
    static QEvent::Type eventType() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    explicit LinkEvent(link::LinkNotice notice) : QEvent(eventType()), notice_(notice) {}
    link::LinkNotice notice() const { return notice_; }

private:
    link::LinkNotice notice_;
};

// Posted by the keystroke transfer when it has sent its keys.
class TransferDoneEvent : public QEvent {
public:
    static QEvent::Type eventType() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    TransferDoneEvent() : QEvent(eventType()) {}
};

} // namespace vekora::gui
