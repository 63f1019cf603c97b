#include "tests/ui/ScheduleAsShown.h"

#include "calc/CardWords.h"
#include "tests/ui/PdfText.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/app/LocaleNumbers.h"
#include "ui/grid/PauseTableModel.h"
#include "ui/print/BrewSheet.h"
#include "ui/schedule/BrewCard.h"
#include "ui/schedule/ScheduleDocument.h"
#include "ui/window/BrewDayView.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <optional>

namespace quellmaro::test {

namespace {

struct FieldOnCard {
    const char* name;
    const char* unit;
};

// The input fields in the order a card lists them, with the unit it writes after each.
constexpr FieldOnCard kFieldsOnCard[] = {
    {"LabeledEdit1", ""},    {"LabeledEdit3", " °C"},   {"LabeledEdit7", " °C"},
    {"LabeledEdit4", " °C"}, {"LabeledEdit8", " л/кг"}, {"LabeledEdit2", ""},
    {"LabeledEdit5", ""},    {"LabeledEdit6", ""},
};

bool ResultsShownBlack(const TForm2& window) {
    return !window.Edit1->text().isEmpty() && !window.Edit1->property("stale").toBool();
}

// The grid's lines that are rests: all but a row shown empty and without a number, which
// is a new row nobody has given a rest.
QList<int> RestLines(const TForm2& window) {
    QList<int> lines;
    for (int line = 0; line < window.PauseModel->rowCount(); ++line) {
        const bool numbered =
            window.PauseModel->headerData(line, Qt::Vertical, Qt::DisplayRole).isValid();
        if (numbered || !window.PauseModel->CellText(line, PauseTableModel::ColumnTP).isEmpty()) {
            lines << line;
        }
    }
    return lines;
}

QString Cell(const TForm2& window, int line, int column) {
    return window.PauseModel->CellText(line, column);
}

QString RestText(const TForm2& window, int line) {
    const QString rest = Cell(window, line, PauseTableModel::ColumnTP);
    return rest.isEmpty() ? QStringLiteral("0") : rest;
}

QString WaterAsShown(const TForm2& window, int line, int rest);
double CorrectionAsShown(const TForm2& window, int rest);

// The strike water of the first line, and the later lines' water added up, at what the grid
// shows for them.
QString WaterToHeatAsShown(const TForm2& window) {
    const char32_t separator = window.DecimalSeparator();
    const QList<int> lines = RestLines(window);
    const auto water = [&](const QString& volume, int line) {
        return QStringLiteral("%1 л воды до %2 °C")
            .arg(volume, Cell(window, line, PauseTableModel::ColumnTD));
    };
    const auto hotWater = [&](const QString& volume) {
        return QStringLiteral("%1 л воды до %2 °C").arg(volume, window.LabeledEdit7->text());
    };
    // A pour of no water or less leaves the water to heat unsaid.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!(TextToNumber(WaterAsShown(window, lines[i], static_cast<int>(i) + 1), separator) >
              0)) {
            return {};
        }
    }
    QString text =
        QStringLiteral("Нагреть: ") + water(WaterAsShown(window, lines.front(), 1), lines.front());
    // A correction is hot water, heated with the later pours.
    double correction = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        correction += CorrectionAsShown(window, static_cast<int>(i) + 1);
    }
    if (lines.size() > 1 || correction != 0) {
        double later = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            later +=
                TextToNumber(WaterAsShown(window, lines[i], static_cast<int>(i) + 1), separator);
        }
        later += correction;
        const QString volume = NumberToText(later, separator);
        text += QStringLiteral(" и ") +
                (lines.size() > 1 ? water(volume, lines.back()) : hotWater(volume));
    }
    return text;
}

// What the brew-day view shows for a rest: what was poured and measured there, and what the
// mash needs now, none before the view was first opened.
struct StepShown {
    QString poured;
    QString planned;
    QString measured;
    QString now;
};

std::optional<StepShown> StepAsShown(const TForm2& window, int rest) {
    if (window.BrewDay == nullptr) {
        return std::nullopt;
    }
    const QWidget& view = *window.BrewDay;
    const auto* poured = view.findChild<QLineEdit*>(QStringLiteral("Poured%1").arg(rest));
    const auto* measured = view.findChild<QLineEdit*>(QStringLiteral("Measured%1").arg(rest));
    const auto* now = view.findChild<QLabel*>(QStringLiteral("Now%1").arg(rest));
    const auto* planned = view.findChild<QLabel*>(QStringLiteral("Planned%1").arg(rest));
    if (poured == nullptr || measured == nullptr || now == nullptr || planned == nullptr) {
        return std::nullopt;
    }
    // Read as a brewer reads it: the spaces that keep units with their numbers are spaces.
    const QString advice = QString(now->text()).replace(QChar(0x00A0), QLatin1Char(' '));
    return StepShown{poured->text(), planned->text(), measured->text(), advice};
}

// A later rest's pour worked out anew, as the view says it: "долить 5,2 л".
std::optional<QString> ReplannedPour(const StepShown& step) {
    static const QRegularExpression kPour(QStringLiteral("^долить ([^ ]+) л$"));
    const QRegularExpressionMatch match = kPour.match(step.now);
    return match.hasMatch() ? std::optional<QString>(match.captured(1)) : std::nullopt;
}

// The card's line under a rest for what the view shows there; empty where it shows nothing.
QString BrewDayLineAsShown(const TForm2& window, int line, const StepShown& step) {
    if (const auto pour = ReplannedPour(step)) {
        return QStringLiteral("По новому плану: долить %1 л воды %2 °C")
            .arg(*pour, Cell(window, line, PauseTableModel::ColumnTD));
    }
    if (step.poured == step.planned && step.measured.isEmpty() && step.now.isEmpty()) {
        return {};
    }
    // A re-planned pour of no water or less: the plan cannot work.
    if (step.poured == step.planned && step.measured.isEmpty() &&
        step.now == QString::fromStdString(FillLine(CorrectionLine(Correction::CannotWork), {}))) {
        return QString::fromStdString(FillLine(ReplannedCannotWorkLine(), {}));
    }
    // The corrections that went in come first, the advice after them.
    static const QRegularExpression kToppedUp(
        QStringLiteral("^долито ([^ ]+) л(?:, ждем замер|; (.*))?$"));
    const QRegularExpressionMatch toppedUp = kToppedUp.match(step.now);
    const QString advice = toppedUp.hasMatch() ? toppedUp.captured(2) : step.now;
    QString text = QStringLiteral("Залито %1 л").arg(step.poured);
    if (toppedUp.hasMatch()) {
        text += QStringLiteral(", долито %1 л").arg(toppedUp.captured(1));
    }
    if (!step.measured.isEmpty()) {
        text += QStringLiteral(", замер %1 °C").arg(step.measured);
    }
    if (!advice.isEmpty()) {
        text += QStringLiteral(": ") + advice;
    }
    return text;
}

// The water poured at a line: the grid's, or what the view says was poured or will be.
QString WaterAsShown(const TForm2& window, int line, int rest) {
    const std::optional<StepShown> step = StepAsShown(window, rest);
    if (!step || BrewDayLineAsShown(window, line, *step).isEmpty()) {
        return Cell(window, line, PauseTableModel::ColumnVD);
    }
    return ReplannedPour(*step).value_or(step->poured);
}

// The hot water the view says went into a rest or it still needs, 0 where none.
double CorrectionAsShown(const TForm2& window, int rest) {
    static const QRegularExpression kToppedUp(QStringLiteral("^долито ([^ ]+) л"));
    static const QRegularExpression kCorrection(QStringLiteral("долить еще ([^ ]+) л"));
    const std::optional<StepShown> step = StepAsShown(window, rest);
    const QString now = step ? step->now : QString();
    double hot = 0;
    for (const QRegularExpression* said : {&kToppedUp, &kCorrection}) {
        if (const QRegularExpressionMatch match = said->match(now); match.hasMatch()) {
            hot += TextToNumber(match.captured(1), window.DecimalSeparator());
        }
    }
    return hot;
}

} // namespace

namespace {

// The tun's lines as the window and the brew-day view show them: the tun the strike measured,
// under the view's state, in place of the one typed, which the window shows by the results.
QStringList TunLinesAsShown(const TForm2& window) {
    const QStringList typed =
        window.findChild<QLabel*>(QStringLiteral("TunLabel"))->text().split(QLatin1Char('\n'));
    QString heat =
        typed.value(0).startsWith(QStringLiteral("Заторник:")) ? typed.value(0) : QString();
    const QString volume =
        typed.value(typed.size() - 1).startsWith(QStringLiteral("Объем заторника:"))
            ? typed.value(typed.size() - 1)
            : QString();
    if (window.BrewDay != nullptr) {
        const QString state =
            window.BrewDay->findChild<QLabel*>(QStringLiteral("BrewDayState"))->text();
        const QString learned = QStringLiteral("Заторник забрал тепло, как ");
        for (const QString& line : state.split(QLatin1Char('\n'))) {
            if (line.startsWith(learned)) {
                heat = QStringLiteral("Заторник: ") + line.mid(learned.size());
            } else if (line == QStringLiteral("заторник тепла не забрал")) {
                heat = QStringLiteral("Заторник: 0 л воды");
            }
        }
    }
    QStringList lines;
    for (const QString& line : {heat, volume}) {
        if (!line.isEmpty()) {
            lines << line;
        }
    }
    return lines;
}

} // namespace

QString CardAsShown(const TForm2& window) {
    const char32_t separator = window.DecimalSeparator();
    const bool calculated = ResultsShownBlack(window);
    QStringList lines;
    if (calculated) {
        for (const FieldOnCard& field : kFieldsOnCard) {
            const auto* edit = window.findChild<QLineEdit*>(QLatin1String(field.name));
            if (!edit->isEnabled()) {
                continue;
            }
            const auto* caption =
                window.findChild<QLabel*>(QLatin1String(field.name) + QLatin1String("Label"));
            lines << caption->text() + QStringLiteral(": ") +
                         NumberToText(TextToNumber(edit->text(), separator), separator) +
                         QString::fromUtf8(field.unit);
        }
        lines << TunLinesAsShown(window);
        const QRadioButton* mode =
            window.RadioButton1->isChecked() ? window.RadioButton1 : window.RadioButton2;
        lines << window.Label2->text() + QStringLiteral(": ") + mode->text();
        if (window.HeatBalanceCheck->isChecked()) {
            lines << QStringLiteral("Модель расчета: ") + window.HeatBalanceCheck->text();
        }
        lines << QString();
    }
    int number = 0;
    for (const int line : RestLines(window)) {
        QString text = QStringLiteral("%1. Пауза %2 °C").arg(++number).arg(RestText(window, line));
        if (calculated) {
            text += QStringLiteral(": %1 %2 л воды %3 °C")
                        .arg(number == 1 ? QStringLiteral("залить") : QStringLiteral("долить"),
                             Cell(window, line, PauseTableModel::ColumnVD),
                             Cell(window, line, PauseTableModel::ColumnTD));
        }
        lines << text;
        if (const auto step = StepAsShown(window, number); step && calculated) {
            if (const QString brewDay = BrewDayLineAsShown(window, line, *step);
                !brewDay.isEmpty()) {
                lines << QStringLiteral("    ") + brewDay;
            }
        }
        const QString reasons = window.PauseModel->index(line, 0).data(Qt::ToolTipRole).toString();
        for (const QString& reason : reasons.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            lines << QStringLiteral("    ") + reason;
        }
    }
    if (calculated) {
        lines << window.Label5->text() + QStringLiteral(": ") + window.Edit1->text() +
                     QStringLiteral(" л");
        static const QRegularExpression kNewFinal(QStringLiteral("^[^:]+: ([^ ]+) л \\("));
        if (window.BrewDay != nullptr) {
            const QRegularExpressionMatch replanned = kNewFinal.match(
                window.BrewDay->findChild<QLabel*>(QStringLiteral("NewFinalVolume"))->text());
            if (replanned.hasMatch()) {
                lines << QStringLiteral("Новый конечный V: %1 л").arg(replanned.captured(1));
            }
        }
        if (const QString water = WaterToHeatAsShown(window); !water.isEmpty()) {
            lines << water;
        }
    }
    return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString BrewDayAsShown(const TForm2& window) {
    if (window.BrewDay == nullptr) {
        return {};
    }
    QStringList steps;
    for (int rest = 1; const auto step = StepAsShown(window, rest); ++rest) {
        steps << QStringLiteral("%1/%2: %3").arg(step->poured, step->measured, step->now).trimmed();
    }
    return steps.join(QStringLiteral(" | ")) + QStringLiteral(" || ") +
           window.BrewDay->findChild<QLabel*>(QStringLiteral("NewFinalVolume"))->text();
}

QStringList SheetRowsAsShown(const TForm2& window) {
    const bool calculated = ResultsShownBlack(window);
    QStringList rows;
    for (const int line : RestLines(window)) {
        const auto rest = static_cast<int>(rows.size()) + 1;
        QString row = QStringLiteral("%1 %2").arg(rest).arg(RestText(window, line));
        if (calculated) {
            row += QLatin1Char(' ') + Cell(window, line, PauseTableModel::ColumnVD) +
                   QLatin1Char(' ') + Cell(window, line, PauseTableModel::ColumnTD);
            // Where the brew day recorded something, the log's columns say what.
            const std::optional<StepShown> step = StepAsShown(window, rest);
            if (step &&
                BrewDayLineAsShown(window, line, *step).startsWith(QStringLiteral("Залито"))) {
                row += QLatin1Char(' ') + step->poured;
                if (!step->measured.isEmpty()) {
                    row += QLatin1Char(' ') + step->measured;
                }
            }
        }
        rows << row;
    }
    return rows;
}

QStringList PrintedSheetLines(TForm2& window, const QString& folder) {
    const QString path = folder + QStringLiteral("/sheet.pdf");
    const BrewCard card = window.ScheduleCard();
    PrintBrewSheet(card, window.Schedule->Profile(), *PdfPrinter(path));
    return TextLines(path);
}

} // namespace quellmaro::test
