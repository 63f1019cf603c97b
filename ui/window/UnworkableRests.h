#pragma once

class QWidget;

namespace quellmaro {

class BalloonHint;
class ScheduleDocument;

// After a calculation, the balloon at the grid names the rests that cannot work, which the
// amber of their rows alone may not bring to the brewer's eye (or ear: the balloon is an
// alert to a screen reader). Nothing when every rest can work.
void PointOutUnworkableRests(const ScheduleDocument& schedule, BalloonHint& balloon,
                             const QWidget& grid);

} // namespace quellmaro
