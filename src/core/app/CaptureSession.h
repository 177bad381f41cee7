#pragma once

#include "config/Configuration.h"
#include "link/SerialLink.h"
#include "output/OutputChannels.h"
#include "processing/IntakeHost.h"
#include "processing/LocalClock.h"
#include "processing/ProcessingEngine.h"

#include <optional>

namespace vekora::app {

// The live pipeline that both front ends run: the configuration in force, the serial
// link with its threads and the processing engine with a handler for every
// transmitter mode. The host (Qt main window or headless runner) provides the OS
// pieces: the port factory, the "post to main thread" callback, the output channels,
// the intake host and the clock. Everything here runs on the main thread; only the
// link's callback comes from its threads.
class CaptureSession {
public:
    struct Environment {
        link::PortFactory ports;
        link::SerialLink::PostToMain postToMain;
        output::OutputChannels channels;
        processing::IntakeHost* host = nullptr;
        const processing::LocalClock* clock = nullptr;
        link::LinkOptions linkOptions{};
    };

    explicit CaptureSession(Environment environment);
    ~CaptureSession();
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    // Puts a configuration in force: records, handler selection and serial settings.
    // The port is not touched; call link().reconnect() to open it with the new settings.
    void applyConfiguration(const config::Configuration& configuration);
    const config::Configuration& configuration() const { return configuration_; }
    // For dialogs that edit the live records (they mark the configuration changed).
    config::Configuration& mutableConfiguration() { return configuration_; }
    // Re-selects the handler after the transmitter type or model changed.
    void selectHandler();

    // Handles one link notice on the main thread. For LineReady it takes exactly one
    // line and dispatches it; the line is returned so the host can show it.
    std::optional<link::ReceivedLine> handleNotice(link::LinkNotice notice);

    link::SerialLink& link() { return link_; }
    processing::ProcessingEngine& engine() { return engine_; }

private:
    static processing::IntakeHost& fallbackHost();

    config::Configuration configuration_;
    processing::ProcessingEngine engine_;
    link::SerialLink link_;
};

} // namespace vekora::app
