#pragma once

#include <QObject>

namespace quellmaro::test {

// The mash tun in the window: typed in its dialog, shown beside the results, carried by the
// card, and warned of where the mash would not fit.
class TunTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void dialogSetsTheTunAsAnInput();
    void dialogRefusesWhatNoTunCanBe_data();
    void dialogRefusesWhatNoTunCanBe();
    void pastedCardBringsItsTunWithItsStep();
    void tunTooSmallIsWarned();
    void waterAtARestIsOneStep();
    void learnedTunUsedFromNowOn();
};

} // namespace quellmaro::test
