/*
 * Chooses the tools' language from three locale settings and, for Russian, installs two
 * translators owned by the application; the result tells of the tools' own texts alone, not of
 * Qt's.
 */
#include "apps/tool_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

bool NamesRussian(const QString& locale)
{
    // The separator keeps longer codes out: "ru_RU.UTF-8" and "ru.UTF-8" pass, "rue_UA" does not.
    return locale == "ru" || locale.startsWith("ru_") || locale.startsWith("ru.") || locale.startsWith("ru@");
}

// Installs a translation of the application's lifetime.
bool Install(QCoreApplication& app, const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(name, folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace

bool LocaleWantsRussian(const QString& all, const QString& messages, const QString& lang)
{
    // The first non-empty setting decides even when it is not Russian: "", "en_US", "ru_RU" gives
    // false.
    for (const QString& setting : {all, messages, lang})
        if (!setting.isEmpty())
            return NamesRussian(setting);
    return false;
}

bool UseToolLanguage(QCoreApplication& app)
{
    if (!LocaleWantsRussian(qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_MESSAGES"),
                            qEnvironmentVariable("LANG")))
        return false;
    const bool tools = Install(app, "tools_ru", ":/translations");
    // Without Qt's translations installed the parser's few words stay English.
    Install(app, "qtbase_ru", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return tools;
}
