#pragma once
#include <QString>
#include <memory>

// A library loaded at run time and its entry points looked up by name.
class IDynamicLibrary
{
public:
    virtual ~IDynamicLibrary() = default;
    virtual bool Load(const QString &path, QString &error) = 0;
    virtual void *Resolve(const char *name) = 0;  // nullptr when missing
    virtual void Unload() = 0;
    virtual bool IsLoaded() const = 0;
};

std::unique_ptr<IDynamicLibrary> CreateDynamicLibrary();

// A "\" stands for the platform separator; a bare file name is looked for in the program folder.
QString ResolveLibraryPath(const QString &path);
