#include "ui/print/ChartLabels.h"

#include <algorithm>

namespace quellmaro {

namespace {

// The obstacles a label may meet, found without going through all of them: a long schedule
// draws hundreds of steps, and each label meets at most those around it. The narrow ones are
// sorted by their left edge, so that only those starting within a label's reach are looked at;
// the few wide ones, a long addition's tread, are looked at always.
class Obstacles {
public:
    explicit Obstacles(const QList<QRectF>& obstacles) {
        for (const QRectF& obstacle : obstacles) {
            const QRectF box = obstacle.normalized();
            (box.width() <= kNarrow ? narrow_ : wide_) << box;
        }
        std::ranges::sort(narrow_, {}, &QRectF::left);
    }

    // Looks from the label's middle outwards: on a dense step line a label meets the steps
    // under it long before those at its ends.
    bool Meet(const QRectF& label) const {
        const auto meets = [&label](const QRectF& obstacle) { return label.intersects(obstacle); };
        const auto from =
            std::ranges::lower_bound(narrow_, label.left() - kNarrow, {}, &QRectF::left);
        const auto to = std::ranges::upper_bound(narrow_, label.right(), {}, &QRectF::left);
        const auto middle =
            std::lower_bound(from, to, label.center().x(),
                             [](const QRectF& obstacle, qreal x) { return obstacle.left() < x; });
        for (auto right = middle, left = middle; left != from || right != to;) {
            if ((right != to && meets(*right++)) || (left != from && meets(*--left))) {
                return true;
            }
        }
        return std::ranges::any_of(wide_, meets);
    }

private:
    static constexpr qreal kNarrow = 24; // points
    QList<QRectF> narrow_;
    QList<QRectF> wide_;
};

} // namespace

QList<qsizetype> LabelsWithRoom(const QList<QRectF>& places, const QList<QRectF>& obstacles,
                                qreal gap) {
    // Half the gap around each label: two labels apart by less than the gap meet.
    QList<QRectF> spaced;
    for (const QRectF& place : places) {
        spaced << place.adjusted(-gap / 2, -gap / 2, gap / 2, gap / 2);
    }
    const Obstacles inTheWay(obstacles);
    QList<qsizetype> drawn;
    // The labels drawn first: few, and on a crowded chart a label meets one of them sooner
    // than any step.
    const auto hasRoom = [&](qsizetype candidate) {
        return !drawn.contains(candidate) && std::ranges::none_of(drawn, [&](qsizetype other) {
            return spaced[candidate].intersects(spaced[other]);
        }) && !inTheWay.Meet(places[candidate]);
    };
    const qsizetype last = places.size() - 1;
    for (const qsizetype candidate : {qsizetype{0}, last}) {
        if (candidate >= 0 && hasRoom(candidate)) {
            drawn << candidate;
        }
    }
    for (qsizetype candidate = 1; candidate < last; ++candidate) {
        if (hasRoom(candidate)) {
            drawn << candidate;
        }
    }
    std::ranges::sort(drawn);
    return drawn;
}

} // namespace quellmaro
