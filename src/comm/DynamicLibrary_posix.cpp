/*
 * Loads shared libraries through dlopen, one handle per object, and works out the path to load
 * them from.
 */
#include "comm/DynamicLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <dlfcn.h>

namespace {

class PosixDynamicLibrary final : public IDynamicLibrary
{
public:
    ~PosixDynamicLibrary() override { Unload(); }

    bool Load(const QString &path, QString &error) override
    {
        // Drops the former handle, which would otherwise be overwritten and never closed.
        Unload();
        // RTLD_NOW makes unresolved symbols fail here and not in a later call; RTLD_LOCAL keeps
        // the library's names from other libraries.
        m_handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            const char *text = dlerror();
            error = QStringLiteral("dlopen(%1) : %2").arg(path, text ? QString::fromLocal8Bit(text) : QString());
            return false;
        }
        return true;
    }

    void *Resolve(const char *name) override { return m_handle ? dlsym(m_handle, name) : nullptr; }

    void Unload() override
    {
        if (m_handle) {
            dlclose(m_handle);
            m_handle = nullptr;
        }
    }

    bool IsLoaded() const override { return m_handle != nullptr; }

private:
    void *m_handle = nullptr;
};

}  // namespace

std::unique_ptr<IDynamicLibrary> CreateDynamicLibrary() { return std::make_unique<PosixDynamicLibrary>(); }

QString ResolveLibraryPath(const QString &path)
{
    QString native = path;
    native.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A path with any folder in it is used as given: "lib\x.so" becomes "lib/x.so", still relative
    // to the working directory.
    if (native.contains(QLatin1Char('/')))
        return native;
    // The program folder is known only once an application object exists; until then the current
    // folder serves.
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(folder).filePath(native);
}
