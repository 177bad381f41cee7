/*
 * Builds the live pipeline from a fresh configuration, wiring the engine to that configuration's
 * processing records and the link to its serial settings. The members are declared configuration,
 * engine, link, so each is constructed after what it refers to, and the mode handlers are
 * installed only once the engine exists. Later configurations are copied into the same object, so
 * the references held by the engine and the handlers stay valid.
 */
#include "app/CaptureSession.h"

#include "output/TransferBusy.h"
#include "processing/ModeHandlers.h"
#include "processing/SystemLocalClock.h"

#include <memory>

namespace vekora::app {

namespace {

const processing::LocalClock& clockOrSystem(const processing::LocalClock* clock) {
    // Function-local static, so the reference handed to the engine outlives every session.
    static const processing::SystemLocalClock systemClock;
    return clock ? *clock : systemClock;
}

link::LinkOptions withSharedTransferFlag(link::LinkOptions options) {
    // The keystroke transfer and the dispatch thread must look at the same flag.
    if (!options.transferBusy) {
        options.transferBusy = &output::TransferBusy();
    }
    return options;
}

} // namespace

processing::IntakeHost& CaptureSession::fallbackHost() {
    // One host shared by every session constructed without one.
    static processing::IntakeHost host;
    return host;
}

CaptureSession::CaptureSession(Environment environment)
    : configuration_(config::Configuration::makeNew()),
      engine_(configuration_.processing, clockOrSystem(environment.clock),
              environment.host ? *environment.host : fallbackHost(), environment.channels),
      link_(std::move(environment.ports), std::move(environment.postToMain),
            withSharedTransferFlag(environment.linkOptions)) {
    processing::InstallModeHandlers(engine_, configuration_.generic, configuration_.instruments,
                                    configuration_.dryer, configuration_.transmitter);
    link_.setSettings(configuration_.serial);
}

CaptureSession::~CaptureSession() {
    // Runs before any member is destroyed, so the link's threads stop while the engine and the
    // configuration still exist.
    link_.shutdown();
}

void CaptureSession::applyConfiguration(const config::Configuration& configuration) {
    // Assigned in place: the engine and the handlers refer to these records.
    configuration_ = configuration;
    engine_.resetResponseState();
    selectHandler();
    link_.setSettings(configuration_.serial);
}

void CaptureSession::selectHandler() {
    engine_.selectHandler(configuration_.transmitter);
}

std::optional<link::ReceivedLine> CaptureSession::handleNotice(link::LinkNotice notice) {
    if (notice != link::LinkNotice::LineReady) {
        return std::nullopt;
    }
    // Exactly one line is taken per LineReady notice; an empty result dispatches nothing and is
    // returned as it is.
    auto line = link_.takeLine();
    if (line) {
        engine_.dispatch(line->text, line->time);
    }
    return line;
}

} // namespace vekora::app
