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

// A brew-day act, "pour2:12" (12 L poured for the second rest), "read2:50" (50 °C read
// there) or "topped2" (its correction went in); false for any other word.
bool PlayBrewDay(ScheduleDocument& document, const QString& word) {
    static const QRegularExpression act(QStringLiteral("^(pour|read|topped)(\\d+):?(.*)$"));
    const QRegularExpressionMatch match = act.match(word);
    if (!match.hasMatch()) {
        return false;
    }
    const auto rest = static_cast<std::size_t>(match.captured(2).toInt() - 1);
    const std::optional<double> value =
        match.captured(3).isEmpty() ? std::nullopt : std::optional(match.captured(3).toDouble());
    if (match.captured(1) == QLatin1String("pour")) {
        document.Log().RecordPour(rest, value);
    } else if (match.captured(1) == QLatin1String("read")) {
        document.Log().RecordReading(rest, value);
    } else {
        document.Log().RecordCorrectionPoured(rest);
    }
    return true;
}

// Plays a script of actions on the document, one word each: a rest temperature typed into
// the current row ("t63"), a move ("down", "up", "first", "last", "new" to append an
// untouched row), a rest erased ("erase"), a command ("add", "insert", "delete", "clear",
// "calc", "store", "paste70" for a pasted rest), the malt mass field changed ("m61"), the
// mode or the model switched ("mode2", "model2"), a brew-day act (PlayBrewDay), "undo" and
// "redo".
void Play(ScheduleDocument& document, const QString& script) {
    for (const QString& word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        using Move = ScheduleDocument::Move;
        if (PlayBrewDay(document, word)) {
            continue;
        }
        if (word == QLatin1String("erase")) {
            document.WriteRest(std::nullopt);
        } else if (word == QLatin1String("mode2")) {
            document.SetMode(CalculationMode::ByFirstAddition);
        } else if (word == QLatin1String("model2")) {
            document.SetHeatModel(HeatModel::HeatBalance);
        } else if (word.startsWith(QLatin1String("paste"))) {
            document.PasteRests({word.mid(5).toDouble()});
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
        } else if (word == QLatin1String("insert")) {
            document.InsertRest();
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

// What each rest recorded on brew day, in order: "52: 12 50 +0.7 51.8 | 63: -" (12 L poured,
// 50 read, 0.7 L of correction, 51.8 read); "day" or "no day" after it, as the log has one. A
// new row nothing was written into is no rest.
QString BrewDayShown(const ScheduleDocument& document) {
    const PauseTable& table = document.Table();
    QStringList lines;
    for (int line = 0; line < table.LineCount(); ++line) {
        if (!RestIndexOf(table, line)) {
            continue;
        }
        const BrewDayEntry& entry = table.Line(line).brewDay;
        QStringList recorded;
        if (entry.poured) {
            recorded << Number(entry.poured);
        }
        for (const BrewDayReading& reading : entry.readings) {
            recorded << (reading.toppedUpBefore != 0
                             ? QStringLiteral("+%1 ").arg(reading.toppedUpBefore)
                             : QString()) +
                            Number(reading.measured);
        }
        if (entry.toppedUpSince != 0) {
            recorded << QStringLiteral("+%1").arg(entry.toppedUpSince);
        }
        lines << QStringLiteral("%1: %2").arg(Number(table.Line(line).TP),
                                              recorded.isEmpty() ? QStringLiteral("-")
                                                                 : recorded.join(QLatin1Char(' ')));
    }
    return lines.join(QStringLiteral(" | ")) +
           (document.BrewDayNow() != nullptr ? QStringLiteral(" day") : QStringLiteral(" no day"));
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

void ScheduleDocumentTest::brewDay_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("undone");
    const auto row = [](const char* name, const char* script, const QStringList& steps,
                        const char* shown, const char* undone) {
        QTest::newRow(name) << QString::fromUtf8(script) << steps << QString::fromUtf8(shown)
                            << QString::fromUtf8(undone);
    };
    const QString calculated = QStringLiteral("расчет");
    const QString read50 = QStringLiteral("замер 50 °C у паузы 52 °C");
    const char* none = "52: - | 63: - | 78: - day";
    // Taken only on fresh results: nothing to record in before a calculation, nor once an
    // input, a rest or the model moved away from it.
    row("a reading before any calculation", "read1:50", {}, "52: - | 63: - no day", "52: - no day");
    row("a reading once an input changed", "calc m61 read1:50", {calculated},
        "52: - | 63: - | 78: - no day", "52: - | 63: - no day");
    row("a reading once the model was switched", "calc model2 read1:50", {calculated},
        "52: - | 63: - | 78: - no day", "52: - | 63: - no day");
    // A value no brew day can have records nothing.
    row("a reading of 100 °C", "calc read1:100", {calculated}, none, "52: - | 63: - no day");
    row("a reading of 0 °C", "calc read1:0", {calculated}, none, "52: - | 63: - no day");
    row("a pour below zero", "calc pour1:-1", {calculated}, none, "52: - | 63: - no day");
    row("a pour past any mash tun", "calc pour1:1000000", {calculated}, none,
        "52: - | 63: - no day");
    // Each act one step, named by what it recorded; undo takes it alone.
    row("a pour, then a reading", "calc pour1:12 read1:50",
        {calculated, QStringLiteral("залито 12 л у паузы 52 °C"), read50},
        "52: 12 50 | 63: - | 78: - day", "52: 12 | 63: - | 78: - day");
    // The pour in force went in when the rest was read, and stays so.
    row("a reading cleared", "calc read1:50 read1",
        {calculated, read50, QStringLiteral("очистка замера у паузы 52 °C")},
        "52: 9.3 | 63: - | 78: - day", "52: 9.3 50 | 63: - | 78: - day");
    row("a reading, the correction poured, read again", "calc read1:50 topped1 read1:51.8",
        {calculated, read50, QStringLiteral("долито 0.6 л у паузы 52 °C"),
         QStringLiteral("замер 51.8 °C у паузы 52 °C")},
        "52: 9.3 50 +0.6 51.8 | 63: - | 78: - day", "52: 9.3 50 +0.6 | 63: - | 78: - day");
    // Every entry belongs to its rest, through whatever moves the rests.
    row("a rest inserted above a reading", "calc read2:60 first insert t40 store",
        {calculated, QStringLiteral("замер 60 °C у паузы 63 °C"),
         QStringLiteral("добавление паузы 40 °C")},
        "40: - | 52: - | 63: 3.5 60 | 78: - no day", "52: - | 63: 3.5 60 | 78: - day");
    row("a pour while an untouched row stands above its rest", "calc first insert pour2:5",
        {calculated, QStringLiteral("залито 5 л у паузы 63 °C")}, "52: - | 63: 5 | 78: - day",
        none);
    row("a rest pasted after a reading", "calc read1:50 paste70",
        {calculated, read50, QStringLiteral("вставка пауз")},
        "52: 9.3 50 | 63: - | 78: - | 70: - no day", "52: 9.3 50 | 63: - | 78: - day");
    row("the mode switched after a reading", "calc read1:50 mode2", {calculated, read50},
        "52: 9.3 50 | 63: - | 78: - no day", "52: - | 63: - | 78: - no day");
    // A new plan starts the day anew, as a step of its own.
    row("calculated again after a reading", "calc read1:50 calc", {calculated, read50, calculated},
        none, "52: 9.3 50 | 63: - | 78: - day");
}

// What each script recorded, as steps and in the lines; undo shows the day before the last
// step, and redo the day again.
void ScheduleDocumentTest::brewDay() {
    QFETCH(QString, script);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(QString, undone);
    const auto document = DocumentWith5263();
    const int before = document->History().count();
    Play(*document, script);
    QCOMPARE(StepNames(*document).mid(before), steps);
    QCOMPARE(BrewDayShown(*document), shown);
    Play(*document, QStringLiteral("undo"));
    QCOMPARE(BrewDayShown(*document), undone);
    Play(*document, QStringLiteral("redo"));
    QCOMPARE(BrewDayShown(*document), shown);
}

void ScheduleDocumentTest::oneResultsChangedPerChange_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("told");
    const auto row = [](const char* name, const char* before, const char* action, int told) {
        QTest::newRow(name) << QString::fromUtf8(before) << QString::fromUtf8(action) << told;
    };
    row("calculated", "", "calc", 1);
    row("calculated again over every rest's reading", "calc read1:50 read2:63 read3:78", "calc", 1);
    row("a reading", "calc", "read1:50", 1);
    row("a correction poured", "calc read1:50", "topped1", 1);
    row("a reading undone", "calc read1:50", "undo", 1);
    row("a reading redone", "calc read1:50 undo", "redo", 1);
    row("a calculation undone", "calc", "undo", 1);
    row("the rests cleared", "calc", "clear", 1);
    row("an input changed", "calc", "m61", 1);
    row("an input changed back", "calc m61", "m6", 1);
    row("a rest typed over a calculated one", "calc", "t70", 1);
    row("a rest typed with no results", "", "t70", 0);
    row("a reading refused", "calc", "read1:100", 0);
    row("a move", "calc", "down", 0);
}

// However many lines a change goes through, the results are told of once, or not at all
// when they stay as they were.
void ScheduleDocumentTest::oneResultsChangedPerChange() {
    QFETCH(QString, before);
    QFETCH(QString, action);
    QFETCH(int, told);
    const auto document = DocumentWith5263();
    Play(*document, before);
    const QSignalSpy spy(document.get(), &ScheduleDocument::resultsChanged);
    Play(*document, action);
    QCOMPARE(spy.count(), told);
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
