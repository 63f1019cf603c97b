#include "ui/window/UnworkableRests.h"

#include "ui/schedule/ScheduleDocument.h"
#include "ui/window/BalloonHint.h"

#include <QList>
#include <QStringList>
#include <QWidget>

namespace quellmaro {

namespace {

// "Пауза 2 не получится: …", "Паузы 2 и 5 не получатся: …", "Паузы 2, 3 и 5 …".
QString Sentence(const QList<int>& numbers) {
    const QString details = QStringLiteral(": подробности в подсказке строки");
    if (numbers.size() == 1) {
        return QStringLiteral("Пауза %1 не получится").arg(numbers.front()) + details;
    }
    QStringList before;
    for (const int number : numbers.first(numbers.size() - 1)) {
        before << QString::number(number);
    }
    return QStringLiteral("Паузы %1 и %2 не получатся")
               .arg(before.join(QStringLiteral(", ")), QString::number(numbers.back())) +
           details;
}

} // namespace

void PointOutUnworkableRests(const ScheduleDocument& schedule, BalloonHint& balloon,
                             const QWidget& grid) {
    QList<int> numbers;
    for (int line = 0; line < schedule.Table().LineCount(); ++line) {
        if (schedule.WarningsOf(line).Any()) {
            numbers << line + 1;
        }
    }
    if (numbers.isEmpty()) {
        return;
    }
    balloon.SetDescription(Sentence(numbers));
    // At the middle of the grid's top edge: where the window usually stands, the balloon
    // then stands above the rows it names instead of over them.
    balloon.ShowBalloonAt(grid.mapToGlobal(QPoint(grid.width() / 2, 0)));
}

} // namespace quellmaro
