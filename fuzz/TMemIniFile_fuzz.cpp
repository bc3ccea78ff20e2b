// TMemIniFile over any file a technician may have edited: the parse never fails, a rewrite of the
// unchanged document gives back the same bytes, and writes, deletes and erases keep the document
// readable and what was written readable again.
#include "core/TMemIniFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TMemIniFile ini;
    ini.SetText(bytes);
    if (ini.Text() != bytes)
        std::abort();

    const QStringList sections = ini.ReadSections();
    for (const QString &section : sections) {
        for (const QString &key : ini.ReadSection(section)) {
            // Writing a key's own value back changes nothing.
            if (!ini.WriteString(section, key, ini.ReadString(section, key, QString())))
                std::abort();
        }
    }
    if (ini.Text() != bytes)
        std::abort();

    const QString section = sections.isEmpty() ? QStringLiteral("Fuzz") : sections.first();
    if (!ini.WriteString(section, QStringLiteral("FuzzKey"), QStringLiteral(" value 1 ")) ||
        ini.ReadString(section, QStringLiteral("fuzzkey"), QString()) != QLatin1String("value 1"))
        std::abort();
    if (!ini.WriteInteger(QStringLiteral("Fuzz New"), QStringLiteral("n"), -7) ||
        ini.ReadInteger(QStringLiteral("fuzz new"), QStringLiteral("N"), 0) != -7)
        std::abort();
    if (sections.size() > 1) {
        const QStringList keys = ini.ReadSection(sections.last());
        if (!keys.isEmpty()) {
            ini.DeleteKey(sections.last(), keys.first());
            if (ini.ValueExists(sections.last(), keys.first()))
                std::abort();
        }
        ini.EraseSection(sections[1]);
        if (ini.SectionExists(sections[1]))
            std::abort();
    }
    // What is left still parses to the same document.
    TMemIniFile again;
    again.SetText(ini.Text());
    if (again.Text() != ini.Text() || again.ReadSections() != ini.ReadSections())
        std::abort();
    for (const QString &name : again.ReadSections()) {
        if (again.ReadSection(name) != ini.ReadSection(name))
            std::abort();
        for (const QString &key : again.ReadSection(name))
            if (again.ReadString(name, key, QString()) != ini.ReadString(name, key, QStringLiteral("-")))
                std::abort();
    }
    return 0;
}
