#pragma once

#include <QObject>

namespace quellmaro::test {

// A schedule pasted back into the window: a brew card or a column of rests, as one step.
class PasteTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void pastes_data();
    void pastes();
    void cardRoundTrip_data();
    void cardRoundTrip();
    void pastedCardLeavesNoResults();
    void keys_data();
    void keys();
};

} // namespace quellmaro::test
