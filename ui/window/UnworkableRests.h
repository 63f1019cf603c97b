#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace quellmaro {

class BalloonHint;
class ScheduleDocument;

// After a calculation, the balloon at the grid names the rests that cannot work, which the
// amber of their rows alone may not bring to the brewer's eye (or ear: a screen reader says
// the balloon). Nothing when every rest can work. The balloon speaks of those results only:
// once they change or go stale, it is withdrawn, shown or still to come.
class UnworkableRests : public QObject {
    Q_OBJECT

public:
    UnworkableRests(const ScheduleDocument& schedule, BalloonHint& balloon, const QWidget& grid,
                    QObject* parent);

    void PointOut();

    // "Пауза 2 не получится: …", "Паузы 2 и 5 не получатся: …", and past five rows
    // "Паузы 1, 2, 3, 4, 5 и еще 995 не получатся: …"; `numbers` from 1, in order.
    static QString Sentence(const QList<int>& numbers);

private:
    void WithdrawOutdated();

    const ScheduleDocument& schedule_;
    BalloonHint& balloon_;
    const QWidget& grid_;
    QString said_; // what the balloon was asked to say of the results, until they change
};

} // namespace quellmaro
