#include "tests/ui/ScheduleDocumentTest.h"

#include "tests/ui/UiTestSupport.h"
#include "ui/schedule/ScheduleDocument.h"

#include <QRandomGenerator>
#include <QtTest>

namespace quellmaro::test {

namespace {

QString Number(const std::optional<double>& value) {
    return value ? QString::number(*value) : QString();
}

// The document as the grid would show it: each line's rest and added volume, the current
// line marked by its state (> browsing, I editing, * adding), then the final volume and
// whether it is fresh: "52/8.1 >63/3.2 78/... | 25 fresh".
QString Shown(const ScheduleDocument& document) {
    const PauseTable& table = document.Table();
    QStringList lines;
    for (int line = 0; line < table.LineCount(); ++line) {
        QString text;
        if (line == table.CurrentLine()) {
            text = table.State() == RowState::Adding    ? QStringLiteral("*")
                   : table.State() == RowState::Editing ? QStringLiteral("I")
                                                        : QStringLiteral(">");
        }
        text += Number(table.Line(line).TP);
        if (const auto volume = table.Line(line).VD) {
            text += QLatin1Char('/') + Number(volume);
        }
        lines << text;
    }
    const CalculationResults* results = document.Results();
    return QStringLiteral("%1 | %2").arg(
        lines.join(QLatin1Char(' ')),
        results == nullptr
            ? QStringLiteral("-")
            : Number(results->finalVolume) +
                  (document.Fresh() ? QStringLiteral(" fresh") : QStringLiteral(" stale")));
}

QStringList StepNames(const ScheduleDocument& document) {
    QStringList names;
    for (int index = 0; index < document.History().count(); ++index) {
        names << document.History().text(index);
    }
    return names;
}

// Plays a script of actions on the document, one word each: a rest temperature typed into
// the current row ("t63"), a move ("down", "up", "first", "last", "new" to append an
// untouched row), a rest erased ("erase"), a command ("add", "delete", "clear", "calc",
// "store"), the malt mass field changed ("m61"), the mode switched ("mode2"), "undo" and
// "redo".
void Play(ScheduleDocument& document, const QString& script) {
    for (const QString& word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        using Move = ScheduleDocument::Move;
        if (word == QLatin1String("erase")) {
            document.WriteRest(std::nullopt);
        } else if (word == QLatin1String("mode2")) {
            document.SetMode(CalculationMode::ByFirstAddition);
        } else if (word.startsWith(QLatin1Char('t'))) {
            document.WriteRest(word.mid(1).toDouble());
        } else if (word.startsWith(QLatin1Char('m'))) {
            document.SetInputText(InputIndex(&MashInputs::MaltMass), word.mid(1));
        } else if (word == QLatin1String("down")) {
            document.MoveCursor(Move::Down);
        } else if (word == QLatin1String("up")) {
            document.MoveCursor(Move::Up);
        } else if (word == QLatin1String("first")) {
            document.MoveCursor(Move::First);
        } else if (word == QLatin1String("last")) {
            document.MoveCursor(Move::Last);
        } else if (word == QLatin1String("new")) {
            document.MoveCursor(Move::Last);
            document.MoveCursor(Move::Down);
        } else if (word == QLatin1String("add")) {
            document.AddRest();
        } else if (word == QLatin1String("delete")) {
            document.DeleteRest();
        } else if (word == QLatin1String("clear")) {
            document.ClearRests();
        } else if (word == QLatin1String("calc")) {
            document.Calculate();
        } else if (word == QLatin1String("store")) {
            document.StoreWrittenRest();
        } else if (word == QLatin1String("undo")) {
            document.Undo();
        } else if (word == QLatin1String("redo")) {
            document.Redo();
        } else {
            qFatal("unknown action %s", qPrintable(word));
        }
    }
}

// A document where the rests 52 and 63 were typed and stored, two steps, the last one
// current.
std::unique_ptr<ScheduleDocument> DocumentWith5263() {
    auto document = std::make_unique<ScheduleDocument>();
    document->SetEntries(DefaultEntries(U'.'));
    Play(*document, QStringLiteral("new t52 new t63 store"));
    return document;
}

} // namespace

void ScheduleDocumentTest::init() {
    FailOnUncaughtErrors();
}

void ScheduleDocumentTest::steps_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("undone");
    QTest::addColumn<QString>("redone");
    const auto row = [](const char* name, const char* script, const QStringList& steps,
                        const QString& shown, const QString& undone, const QString& redone) {
        QTest::newRow(name) << QString::fromUtf8(script) << steps << shown << undone << redone;
    };
    const QString typed = QStringLiteral("изменение паузы 65 °C");
    const QString calculated = QStringLiteral("52/9.3 63/3.5 78/8 | 25");
    // Each command with a rest typed over 63 and not stored: the typing is a step of its
    // own, which one undo past the command's own gives back.
    row("delete, a rest typed", "t65 delete", {typed, QStringLiteral("удаление паузы 65 °C")},
        ">52 | -", "52 >65 | -", ">52 | -");
    row("clear, a rest typed", "t65 clear", {typed, QStringLiteral("очистка пауз")}, " | -",
        "52 >65 | -", " | -");
    row("calculate, a rest typed", "t65 calc", {typed, QStringLiteral("расчет")},
        ">52/9.2 65/4 78/7.6 | 25 fresh", "52 >65 | -", ">52/9.2 65/4 78/7.6 | 25 fresh");
    // Adding opens an untouched row, which is no step; undo drops it before stepping back.
    row("add, a rest typed", "t65 add", {typed}, "52 65 * | -", "52 >63 | -", "52 >65 | -");
    row("a rest typed and stored by moving", "t65 up", {typed}, ">52 65 | -", "52 >63 | -",
        ">52 65 | -");
    // Nothing changes by value: no step, and undo takes back the rest stored before.
    row("the same rest typed again", "t63 up", {}, ">52 63 | -", ">52 | -", ">52 63 | -");
    row("calculate twice", "calc calc", {QStringLiteral("расчет")}, ">" + calculated + " fresh",
        "52 >63 | -", ">" + calculated + " fresh");
    row("down past the last rest and back", "calc last down up", {QStringLiteral("расчет")},
        "52/9.3 63/3.5 >78/8 | 25 fresh", "52 >63 | -", "52/9.3 63/3.5 >78/8 | 25 fresh");
    // The inputs are no steps; the results follow them, whichever way they go.
    row("an input changed", "calc m61", {QStringLiteral("расчет")}, ">" + calculated + " stale",
        "52 >63 | -", ">" + calculated + " stale");
    row("an input changed and changed back", "calc m61 m6", {QStringLiteral("расчет")},
        ">" + calculated + " fresh", "52 >63 | -", ">" + calculated + " fresh");
    // A new row nothing was written into, or whose rest was erased again, is no rest to
    // calculate, and goes before a switch of the mode too; no step of its own.
    row("add, calculate", "add calc", {QStringLiteral("расчет")}, ">" + calculated + " fresh",
        "52 >63 | -", ">" + calculated + " fresh");
    row("add, a rest typed and erased, calculate", "add t70 erase calc", {QStringLiteral("расчет")},
        ">" + calculated + " fresh", "52 >63 | -", ">" + calculated + " fresh");
    row("add, switch the mode", "add mode2", {}, "52 >63 | -", ">52 | -", "52 >63 | -");
    row("a rest typed since the calculation", "calc last t80 store",
        {QStringLiteral("расчет"), QStringLiteral("изменение паузы 80 °C")},
        "52/9.3 63/3.5 >80/8 | 25 stale", "52/9.3 63/3.5 >78/8 | 25 fresh",
        "52/9.3 63/3.5 >80/8 | 25 stale");
}

// The steps each script pushes and their names; undo then shows the schedule before the
// last of them, and redo what was shown before the undo, with any pending row settled.
void ScheduleDocumentTest::steps() {
    QFETCH(QString, script);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(QString, undone);
    QFETCH(QString, redone);
    const auto document = DocumentWith5263();
    const int before = document->History().count();
    Play(*document, script);
    QCOMPARE(StepNames(*document).mid(before), steps);
    QCOMPARE(Shown(*document), shown);
    Play(*document, QStringLiteral("undo"));
    QCOMPARE(Shown(*document), undone);
    Play(*document, QStringLiteral("redo"));
    QCOMPARE(Shown(*document), redone);
}

// From any settled state, n undos and then n redos come back step for step to what was
// shown, on a random walk of actions.
void ScheduleDocumentTest::undoRedoRoundTripsFromEverySettledState() {
    const auto document = DocumentWith5263();
    QRandomGenerator random(20);
    const QStringList actions{"down",  "up",   "first", "last", "new", "add",  "delete",
                              "clear", "calc", "store", "m5",   "m6",  "undo", "redo"};
    for (int i = 0; i < 3000; ++i) {
        QString action = actions.at(random.bounded(int(actions.size())));
        if (random.bounded(3) == 0) {
            action = QStringLiteral("t%1").arg(40 + random.bounded(40));
        }
        // The window asks for a row before either of these.
        const bool needsRow =
            action.startsWith(QLatin1Char('t')) || action == QLatin1String("calc");
        if (needsRow && document->Table().CurrentLine() < 0) {
            continue;
        }
        Play(*document, action);
        if (document->Table().State() != RowState::Browsing || random.bounded(10) != 0) {
            continue;
        }
        const int count = random.bounded(document->History().index() + 1);
        QStringList seen{Shown(*document)};
        for (int step = 0; step < count; ++step) {
            Play(*document, QStringLiteral("undo"));
            seen << Shown(*document);
        }
        for (int step = count - 1; step >= 0; --step) {
            Play(*document, QStringLiteral("redo"));
            QCOMPARE(Shown(*document), seen.at(step));
        }
    }
}

} // namespace quellmaro::test

QUELLMARO_TEST_MAIN(quellmaro::test::ScheduleDocumentTest)
