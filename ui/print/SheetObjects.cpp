#include "ui/print/SheetObjects.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <utility>

namespace quellmaro {

namespace {

constexpr qreal kBoxPoints = 9;
constexpr int kChartLabelPoints = 8;
constexpr qreal kChartHeightToWidth = 0.42;
constexpr QColor kGridGrey(185, 185, 185);

// An axis over `from` to `to`, from and to whole multiples of a round step of at least 1,
// so that no tick needs a decimal separator.
struct Axis {
    double low = 0;
    double high = 0;
    double step = 1;
    int steps = 1;

    Axis(double from, double to) {
        if (!(to > from)) {
            to = from + 1;
        }
        constexpr int kAboutTicks = 5;
        const double raw = (to - from) / kAboutTicks;
        const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
        const double unit = raw / magnitude;
        const double round = unit < 1.5 ? 1 : unit < 3 ? 2 : unit < 7 ? 5 : 10;
        step = std::max(1.0, round * magnitude);
        low = std::floor(from / step) * step;
        high = std::ceil(to / step) * step;
        steps = std::max(1, static_cast<int>(std::lround((high - low) / step)));
    }

    double Tick(int i) const { return low + i * step; }
    double Share(double value) const { return (value - low) / (high - low); }
};

QString TickText(double value) {
    return QString::number(value, 'g', 12);
}

} // namespace

QSizeF TickBox::intrinsicSize(QTextDocument* /*doc*/, int /*posInDocument*/,
                              const QTextFormat& /*format*/) {
    return {kBoxPoints, kBoxPoints};
}

void TickBox::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* /*doc*/,
                         int /*posInDocument*/, const QTextFormat& /*format*/) {
    constexpr qreal kPen = 0.8;
    painter->save();
    painter->setPen(QPen(Qt::black, kPen));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(kPen / 2, kPen / 2, -kPen / 2, -kPen / 2));
    painter->restore();
}

ProfileChart::ProfileChart(std::vector<MashState> profile, QStringList restLabels, QObject* parent)
    : QObject(parent), profile_(std::move(profile)), restLabels_(std::move(restLabels)) {}

QSizeF ProfileChart::intrinsicSize(QTextDocument* doc, int /*posInDocument*/,
                                   const QTextFormat& /*format*/) {
    const qreal width = doc->textWidth();
    return {width, width * kChartHeightToWidth};
}

void ProfileChart::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc,
                              int /*posInDocument*/, const QTextFormat& /*format*/) {
    if (profile_.size() < 2) {
        return;
    }
    painter->save();
    QFont font = doc->defaultFont();
    font.setPixelSize(kChartLabelPoints);
    painter->setFont(font);
    const QFontMetricsF metrics(font);

    const auto [fewest, most] = std::ranges::minmax(profile_, {}, &MashState::volume);
    const auto [coolest, hottest] = std::ranges::minmax(profile_, {}, &MashState::temperature);
    const Axis volume(std::min(0.0, fewest.volume), most.volume);
    // Headroom over the hottest rest for its label.
    const Axis temperature(coolest.temperature,
                           hottest.temperature + (hottest.temperature - coolest.temperature) / 10);

    qreal labelWidth = 0;
    for (int i = 0; i <= temperature.steps; ++i) {
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(TickText(temperature.Tick(i))));
    }
    const qreal line = metrics.height();
    const QRectF plot = rect.adjusted(labelWidth + 4, 1.5 * line + 4, -line / 2, -(2 * line + 4));
    const auto at = [&](double v, double t) {
        return QPointF(plot.left() + volume.Share(v) * plot.width(),
                       plot.bottom() - temperature.Share(t) * plot.height());
    };

    // The grid at every tick, with its value outside the frame.
    painter->setPen(QPen(kGridGrey, 0.4));
    for (int i = 0; i <= volume.steps; ++i) {
        const qreal x = at(volume.Tick(i), temperature.low).x();
        painter->drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    for (int i = 0; i <= temperature.steps; ++i) {
        const qreal y = at(volume.low, temperature.Tick(i)).y();
        painter->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    painter->setPen(QPen(Qt::black, 0.8));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(plot);
    for (int i = 0; i <= volume.steps; ++i) {
        const qreal x = at(volume.Tick(i), temperature.low).x();
        painter->drawText(QRectF(x - plot.width() / 2, plot.bottom() + 2, plot.width(), line),
                          Qt::AlignHCenter | Qt::AlignTop, TickText(volume.Tick(i)));
    }
    for (int i = 0; i <= temperature.steps; ++i) {
        const qreal y = at(volume.low, temperature.Tick(i)).y();
        painter->drawText(QRectF(rect.left(), y - line / 2, labelWidth, line),
                          Qt::AlignRight | Qt::AlignVCenter, TickText(temperature.Tick(i)));
    }
    painter->drawText(QRectF(plot.left(), rect.top(), plot.width(), line),
                      Qt::AlignLeft | Qt::AlignTop, QStringLiteral("tº затора, °C"));
    painter->drawText(QRectF(plot.left(), plot.bottom() + line + 3, plot.width(), line),
                      Qt::AlignRight | Qt::AlignTop, QStringLiteral("V затора, л"));

    // Each addition: the riser where it starts, then the tread of the water it adds.
    QPainterPath steps(at(profile_.front().volume, profile_.front().temperature));
    for (std::size_t i = 1; i < profile_.size(); ++i) {
        steps.lineTo(at(profile_[i - 1].volume, profile_[i].temperature));
        steps.lineTo(at(profile_[i].volume, profile_[i].temperature));
    }
    painter->setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter->drawPath(steps);
    // The grist alone, where the first addition starts, then the mash after each.
    painter->setPen(QPen(Qt::black, 0.8));
    painter->setBrush(Qt::white);
    painter->drawEllipse(at(profile_.front().volume, profile_.front().temperature), 1.8, 1.8);
    painter->setBrush(Qt::black);
    for (std::size_t i = 1; i < profile_.size(); ++i) {
        const QPointF start = at(profile_[i - 1].volume, profile_[i].temperature);
        const QPointF end = at(profile_[i].volume, profile_[i].temperature);
        painter->drawEllipse(end, 1.8, 1.8);
        painter->drawText(QRectF((start.x() + end.x() - plot.width()) / 2, end.y() - line - 2,
                                 plot.width(), line),
                          Qt::AlignHCenter | Qt::AlignBottom,
                          restLabels_[static_cast<qsizetype>(i - 1)] + QStringLiteral(" °C"));
    }
    painter->restore();
}

} // namespace quellmaro
