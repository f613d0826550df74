// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

// The catalogues that ship with the program: German complete for every text in the sources,
// English holding the source texts, and both compiled as they are written.
class CataloguesTest : public QObject
{
    Q_OBJECT

private slots:
    void germanTranslatesEverything();
    void germanKeepsPlaceholders();
    void englishIsTheSourceText();
    void compiledCatalogueAnswers_data();
    void compiledCatalogueAnswers();
    void sourcesHoldNoUntranslatedText();

private:
    struct Message
    {
        QString context;
        QString source;
        QString comment;
        QString translation;
        QString type;
        // A text that depends on a count: one translation per plural form, translation empty.
        bool numerus = false;
        QStringList forms;
    };
    static QList<Message> read(const QString &path, QString *error);
};

// Builds the path of a catalogue in the source tree; for example, "de" gives
// translations/raduzlumadex_de.ts.
static QString sourceCatalogue(const char *language)
{
    return QStringLiteral(LUMADEX_SOURCE_DIR "/translations/raduzlumadex_%1.ts")
        .arg(QLatin1String(language));
}

// Walks the XML start elements in document order: a name element sets the context for the messages
// after it, a message element starts a fresh record, and a translation element completes the
// record and appends it; so source and comment are kept only when they come before translation.
QList<CataloguesTest::Message> CataloguesTest::read(const QString &path, QString *error)
{
    QList<Message> messages;
    QFile file(path);
    // An unreadable file gives an empty list plus the error text; callers check the error before
    // they trust the list.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = Message();
            message.context = context;
            // Plural messages carry numerus="yes"; their forms are read below in place of a single
            // translation.
            message.numerus =
                xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("comment")) {
            message.comment = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // Empty for a finished translation; lupdate marks new or changed texts "unfinished"
            // and removed ones with their own type.
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            if (message.numerus) {
                // Reads each child form in turn and stops at the closing translation tag.
                while (xml.readNextStartElement())
                    message.forms.append(xml.readElementText());
            } else {
                message.translation = xml.readElementText();
            }
            messages.append(message);
        }
    }
    // A parse error ends the loop early; the messages read up to that point are still returned
    // along with the error.
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

static QString describe(const QString &context, const QString &source)
{
    return context + QStringLiteral(": ") + source;
}

// Collects the %1, %2 ... markers as a set, so order and repeats don't matter: "%1 of %2" and "%2:
// %1" give the same set.
static QSet<QString> placeholders(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("%\\d+"));
    QSet<QString> found;
    for (const auto &match : pattern.globalMatch(text))
        found.insert(match.captured());
    return found;
}

void CataloguesTest::germanTranslatesEverything()
{
    QString error;
    const QList<Message> messages = read(sourceCatalogue("de"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!messages.isEmpty());
    for (const Message &message : messages) {
        // Any type attribute, such as unfinished, fails the message.
        QVERIFY2(message.type.isEmpty(), qPrintable(describe(message.context, message.source)));
        if (message.numerus) {
            // German has a singular and a plural.
            QCOMPARE(message.forms.size(), 2);
            for (const QString &form : message.forms)
                QVERIFY2(!form.isEmpty(), qPrintable(describe(message.context, message.source)));
        } else {
            QVERIFY2(!message.translation.isEmpty(),
                     qPrintable(describe(message.context, message.source)));
        }
    }
}

void CataloguesTest::germanKeepsPlaceholders()
{
    QString error;
    // The loop runs before the error is checked, so a file that can't be read or parsed shows up
    // at the check after the loop.
    for (const Message &message : read(sourceCatalogue("de"), &error)) {
        const QStringList translations =
            message.numerus ? message.forms : QStringList{message.translation};
        for (const QString &translation : translations) {
            // The translation must carry the same numbered markers as the source, so arg() fills
            // each one; a translation that drops %2 fails.
            QVERIFY2(placeholders(translation) == placeholders(message.source),
                     qPrintable(describe(message.context, message.source)));
            // %n is compared on its own, because the pattern above needs a digit after %.
            QVERIFY2(translation.contains(QLatin1String("%n")) ==
                         message.source.contains(QLatin1String("%n")),
                     qPrintable(describe(message.context, message.source)));
        }
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void CataloguesTest::englishIsTheSourceText()
{
    QString error;
    const QList<Message> english = read(sourceCatalogue("en"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QList<Message> german = read(sourceCatalogue("de"), &error);
    // Equal counts catch a message that is present in only one of the two catalogues.
    QCOMPARE(english.size(), german.size());
    for (const Message &message : english) {
        QVERIFY2(message.type.isEmpty(), qPrintable(describe(message.context, message.source)));
        if (message.numerus) {
            // The source text is the plural; the singular is the catalogue's own.
            QCOMPARE(message.forms.size(), 2);
            QVERIFY2(!message.forms.first().isEmpty(),
                     qPrintable(describe(message.context, message.source)));
            QCOMPARE(message.forms.last(), message.source);
        } else {
            // Outside plurals, the English translation is the source text word for word.
            QCOMPARE(message.translation, message.source);
        }
    }
}

void CataloguesTest::compiledCatalogueAnswers_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << "de";
    QTest::newRow("English") << "en";
}

void CataloguesTest::compiledCatalogueAnswers()
{
    QFETCH(QString, language);

    QTranslator translator;
    // Loads the compiled file from the build's bin/Translations, so the catalogues must be built
    // before this test runs.
    QVERIFY(translator.load(
        QStringLiteral(LUMADEX_BINARY_DIR "/bin/Translations/raduzlumadex_%1.qm").arg(language)));
    QString error;
    const QList<Message> messages = read(sourceCatalogue(qPrintable(language)), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Looked up as the code does, with the translator comment as part of the key.
    for (const Message &message : messages) {
        const QByteArray context = message.context.toUtf8();
        const QByteArray source = message.source.toUtf8();
        const QByteArray comment = message.comment.toUtf8();
        // Messages without a comment are looked up with no disambiguation, the way a tr call
        // without one is.
        const char *disambiguation = comment.isEmpty() ? nullptr : comment.constData();
        const auto lookUp = [&](int n) {
            return translator.translate(context.constData(), source.constData(), disambiguation, n);
        };
        if (!message.numerus) {
            // n of -1 is a lookup that is not a plural one.
            QCOMPARE(lookUp(-1), message.translation);
            continue;
        }
        // Both catalogues' languages use the first form for one and the second for the rest.
        QCOMPARE(lookUp(1), message.forms.at(0));
        QCOMPARE(lookUp(0), message.forms.at(1));
        QCOMPARE(lookUp(2), message.forms.at(1));
    }
}

void CataloguesTest::sourcesHoldNoUntranslatedText()
{
    // Scans the sources as scripts/update-translations.sh does, into a copy of the German
    // catalogue: a text added to the code without a translation shows up as unfinished.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // lupdate rewrites the copy, so the catalogue in the source tree stays unchanged.
    const QString copy = scratch.filePath(QStringLiteral("raduzlumadex_de.ts"));
    QVERIFY(QFile::copy(sourceCatalogue("de"), copy));

    // -no-obsolete drops texts that are no longer in the code, so only texts still in use can show
    // as unfinished; -locations none leaves line references out of the file.
    QStringList arguments = {
        "-silent",          "-no-obsolete", "-locations",       "none", "-extensions", "cpp,h,ui",
        "-source-language", "en",           "-target-language", "de"};
    for (const char *folder : {"app", "gui", "core", "tools", "cli"}) {
        const QString path = QStringLiteral(LUMADEX_SOURCE_DIR "/") + QLatin1String(folder);
        // Folders absent from the source tree are skipped, so the scan covers whichever of them
        // exist.
        if (QDir(path).exists())
            arguments.append(path);
    }
    arguments << QStringLiteral("-ts") << copy;
    QProcess lupdate;
    lupdate.start(QStringLiteral(LUMADEX_LUPDATE), arguments);
    // A failed start or a run over two minutes fails here, with the process's error text.
    QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
    QCOMPARE(lupdate.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lupdate.exitCode(), 0);

    QString error;
    const QList<Message> messages = read(copy, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList untranslated;
    for (const Message &message : messages) {
        // After the scan, a text new to the code has a type such as unfinished, while a translated
        // one keeps an empty type.
        if (!message.type.isEmpty())
            untranslated.append(describe(message.context, message.source));
    }
    QVERIFY2(untranslated.isEmpty(),
             qPrintable(QStringLiteral("run scripts/update-translations.sh and translate:\n") +
                        untranslated.join(QLatin1Char('\n'))));
}

QTEST_MAIN(CataloguesTest)
#include "tst_catalogues.moc"
