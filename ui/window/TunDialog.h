#pragma once

#include "calc/MashTun.h"

#include <QDialog>
#include <QString>
#include <variant>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quellmaro {

class ScheduleDocument;

// The tun as typed: its heat in litres of water and its volume, each empty for none. Either
// the tun, or why no tun can be so, in words.
std::variant<MashTun, QString> ReadTun(const QString& heat, const QString& volume,
                                       char32_t separator);

// "Заторник…": the tun's heat and volume, typed, changed or cleared. OK gives the schedule the
// tun, as an input is given (the results go grey until "Рассчет"); a value no tun can have
// is said under the fields, and nothing changes. Where the brew day's strike measured the
// tun, a button puts that heat in the field.
class TunDialog : public QDialog {
    Q_OBJECT

public:
    TunDialog(ScheduleDocument& schedule, QWidget* parent);
    // Opens one over `parent`, modal to its window, gone once closed.
    static void OpenOver(ScheduleDocument& schedule, QWidget* parent);

    QLineEdit* Heat() const { return heat_; }
    QLineEdit* Volume() const { return volume_; }
    QLabel* Refusal() const { return refusal_; }
    // None when the brew day measured no tun.
    QPushButton* Measured() const { return measured_; }

    void accept() override;

private:
    ScheduleDocument& schedule_;
    QLineEdit* heat_ = nullptr;
    QLineEdit* volume_ = nullptr;
    QLabel* refusal_ = nullptr;
    QPushButton* measured_ = nullptr;
};

// The tun as the window shows it beside the results, empty without one: "Заторник: 1,5 л
// воды" and "Объем заторника: 40 л", a line each.
QString TunText(const MashTun& tun, char32_t separator);

} // namespace quellmaro
