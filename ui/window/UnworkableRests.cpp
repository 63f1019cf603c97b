#include "ui/window/UnworkableRests.h"

#include "ui/schedule/ScheduleDocument.h"
#include "ui/window/BalloonHint.h"

#include <QList>
#include <QStringList>
#include <QWidget>

namespace quellmaro {

namespace {

// A balloon that names a thousand rows covers the screen; the tooltips have them all.
constexpr qsizetype kRowsNamed = 5;

} // namespace

UnworkableRests::UnworkableRests(const ScheduleDocument& schedule, BalloonHint& balloon,
                                 const QWidget& grid, QObject* parent)
    : QObject(parent), schedule_(schedule), balloon_(balloon), grid_(grid) {
    connect(&schedule_, &ScheduleDocument::resultsChanged, this,
            &UnworkableRests::WithdrawOutdated);
}

QString UnworkableRests::Sentence(const QList<int>& numbers) {
    const QString details = QStringLiteral(": подробности в подсказке строки");
    if (numbers.size() == 1) {
        return QStringLiteral("Пауза %1 не получится").arg(numbers.front()) + details;
    }
    const qsizetype named = numbers.size() > kRowsNamed ? kRowsNamed : numbers.size() - 1;
    QStringList before;
    for (const int number : numbers.first(named)) {
        before << QString::number(number);
    }
    const QString last = numbers.size() > kRowsNamed
                             ? QStringLiteral("еще %1").arg(numbers.size() - kRowsNamed)
                             : QString::number(numbers.back());
    return QStringLiteral("Паузы %1 и %2 не получатся")
               .arg(before.join(QStringLiteral(", ")), last) +
           details;
}

void UnworkableRests::PointOut() {
    QList<int> numbers;
    for (int line = 0; line < schedule_.Table().LineCount(); ++line) {
        if (schedule_.WarningsOf(line).Any()) {
            numbers << line + 1;
        }
    }
    if (numbers.isEmpty()) {
        return;
    }
    said_ = Sentence(numbers);
    balloon_.SetDescription(said_);
    // At the middle of the grid's top edge: where the window usually stands, the balloon
    // then stands above the rows it names instead of over them.
    balloon_.ShowBalloonAt(grid_.mapToGlobal(QPoint(grid_.width() / 2, 0)));
}

void UnworkableRests::WithdrawOutdated() {
    if (said_.isEmpty()) {
        return;
    }
    // A balloon since asked for by a field says something else, and stays.
    if (balloon_.Description() == said_) {
        balloon_.Withdraw();
    }
    said_.clear();
}

} // namespace quellmaro
