#include "tests/ui/ScheduleAsShown.h"

#include "tests/ui/PdfText.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/app/LocaleNumbers.h"
#include "ui/grid/PauseTableModel.h"
#include "ui/print/BrewSheet.h"
#include "ui/schedule/BrewCard.h"
#include "ui/schedule/ScheduleDocument.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>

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

// The strike water of the first line, and the later lines' water added up, at what the grid
// shows for them.
QString WaterToHeatAsShown(const TForm2& window) {
    const char32_t separator = window.DecimalSeparator();
    const QList<int> lines = RestLines(window);
    const auto water = [&](const QString& volume, int line) {
        return QStringLiteral("%1 л воды до %2 °C")
            .arg(volume, Cell(window, line, PauseTableModel::ColumnTD));
    };
    QString text = QStringLiteral("Нагреть: ") +
                   water(Cell(window, lines.front(), PauseTableModel::ColumnVD), lines.front());
    if (lines.size() > 1) {
        double later = 0;
        for (const int line : lines.mid(1)) {
            later += TextToNumber(Cell(window, line, PauseTableModel::ColumnVD), separator);
        }
        text += QStringLiteral(" и ") + water(NumberToText(later, separator), lines.back());
    }
    return text;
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
        const QString reasons = window.PauseModel->index(line, 0).data(Qt::ToolTipRole).toString();
        for (const QString& reason : reasons.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            lines << QStringLiteral("    ") + reason;
        }
    }
    if (calculated) {
        lines << window.Label5->text() + QStringLiteral(": ") + window.Edit1->text() +
                     QStringLiteral(" л");
        lines << WaterToHeatAsShown(window);
    }
    return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QStringList SheetRowsAsShown(const TForm2& window) {
    const bool calculated = ResultsShownBlack(window);
    QStringList rows;
    for (const int line : RestLines(window)) {
        QString row = QStringLiteral("%1 %2").arg(rows.size() + 1).arg(RestText(window, line));
        if (calculated) {
            row += QLatin1Char(' ') + Cell(window, line, PauseTableModel::ColumnVD) +
                   QLatin1Char(' ') + Cell(window, line, PauseTableModel::ColumnTD);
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
