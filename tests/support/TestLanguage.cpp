#include "support/TestLanguage.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cstring>
#include <memory>

namespace {

class TMarkerTranslator : public QTranslator
{
public:
    explicit TMarkerTranslator(QString marker) : m_marker(std::move(marker)) {}
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (context && source && std::strcmp(context, "Language") == 0 && std::strcmp(source, "DEU") == 0)
            return m_marker;
        return {};
    }
    bool isEmpty() const override { return false; }

private:
    QString m_marker;
};

std::unique_ptr<TMarkerTranslator> g_marker;

}  // namespace

void SetLanguage(const QString &marker)
{
    if (g_marker)
        QCoreApplication::removeTranslator(g_marker.get());
    g_marker.reset();
    if (marker == QLatin1String("DEU"))
        return;
    g_marker = std::make_unique<TMarkerTranslator>(marker);
    QCoreApplication::installTranslator(g_marker.get());
}
