/*
 * Switches the application to Japanese. preferJapaneseDates adjusts LC_TIME before the application
 * object exists. installJapanese sets the default QLocale, installs a small translator for the
 * file icon provider texts, then loads Qt's qtbase translation. Qt asks the most recently
 * installed translator first, so the qtbase file takes precedence and MissingTexts answers only
 * what it leaves untranslated.
 */
#include "platform/Japanese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace tavel::ui {

namespace {

// Texts of Qt that its Japanese translation of this version does not carry.
class MissingTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    // Reporting non-empty keeps Qt from skipping this translator, which has no loaded file behind
    // it.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        struct Text {
            const char* context;
            const char* source;
            const char* japanese;
        };
        static constexpr Text kTexts[] = {
            {"QAbstractFileIconProvider", "Folder", "フォルダ"},
            {"QAbstractFileIconProvider", "File Folder", "ファイル フォルダ"},
            {"QAbstractFileIconProvider", "Drive", "ドライブ"},
            {"QAbstractFileIconProvider", "Alias", "エイリアス"},
            {"QAbstractFileIconProvider", "Shortcut", "ショートカット"},
            {"QAbstractFileIconProvider", "Unknown", "不明"},
        };
        for (const Text& t : kTexts)
            if (std::strcmp(context, t.context) == 0 && std::strcmp(source, t.source) == 0)
                return QString::fromUtf8(t.japanese);
        // An empty result lets Qt fall through to the next translator or to the source text.
        return {};
    }
};

} // namespace

void preferJapaneseDates() {
    // LC_ALL is the user's explicit choice for everything.
    if (qEnvironmentVariableIsSet("LC_ALL"))
        return;
    // LC_TIME decides when it is set and non-empty; otherwise LANG does.
    const QByteArray time =
        qEnvironmentVariableIsEmpty("LC_TIME") ? qgetenv("LANG") : qgetenv("LC_TIME");
    // Any value not starting with "ja", including an unset or empty one, gets LC_TIME forced to
    // ja_JP.UTF-8.
    if (!time.startsWith("ja"))
        qputenv("LC_TIME", "ja_JP.UTF-8");
}

bool installJapanese(QCoreApplication& application) {
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    QCoreApplication::installTranslator(new MissingTexts(&application));
    auto* translator = new QTranslator(&application);
    if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The unloaded translator is deleted at once rather than kept under the application until
        // exit; MissingTexts stays installed either way.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace tavel::ui
