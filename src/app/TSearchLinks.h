#pragma once
#include "app/TSearchController.h"
#include "interpreter/InterpreterSettings.h"

#include <memory>

class IoMonitorSink;

// The search's links as the program makes them: a communication object ("COM-Object", library
// wait 1000 ms) opened on the main thread, and a reader thread named "Device" bound to it and to
// the I/O data window.
class TSearchLinks : public ISearchLinkFactory
{
public:
    // ioMonitor may be null (no I/O data window); it must outlive the links.
    explicit TSearchLinks(IoMonitorSink *ioMonitor = nullptr) : m_ioMonitor(ioMonitor) {}
    // For the links created from now on.
    void SetIoMonitor(IoMonitorSink *ioMonitor) { m_ioMonitor = ioMonitor; }

    std::unique_ptr<ISearchLink> Create(const TSearchLinkSpec &spec, const TInterpreterSettings &settings,
                                        int32_t &openResult) override;

private:
    IoMonitorSink *m_ioMonitor;
};
