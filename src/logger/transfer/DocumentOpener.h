#pragma once
// Opens a document with the desktop's program for it. The configuration window opens the logger
// manual and the channel document through this interface, so tests can put their own in.

#include <QString>

class IDocumentOpener
{
public:
    virtual ~IDocumentOpener() = default;
    // True when a program took the document.
    virtual bool OpenDocument(const QString &sPath) = 0;
};

// The desktop's "open" for a local file.
class TDesktopDocumentOpener : public IDocumentOpener
{
public:
    bool OpenDocument(const QString &sPath) override;
};
