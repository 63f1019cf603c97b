#include "ui/print/SheetObjects.h"

#include "ui/print/ChartLabels.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <utility>

namespace quellmaro {

namespace {

constexpr int kChartLabelPoints = 8;
constexpr qreal kChartHeightToWidth = 0.42;
constexpr QColor kGridGrey(185, 185, 185);
constexpr qreal kStepPen = 1.6;
constexpr qreal kDotRadius = 1.8;
constexpr qreal kDotPen = 0.8;
// How far a label keeps from the step line: a dot's reach, and a little air.
constexpr qreal kLabelClearance = kDotRadius + kDotPen / 2 + 0.8;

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

QFont LabelFont(const QTextDocument& doc) {
    QFont font = doc.defaultFont();
    font.setPixelSize(kChartLabelPoints);
    return font;
}

// Where the parts of a chart go in its rect: the axes over the profile, the plot's frame
// inside the tick labels and the axis titles, and the height of a line of labels.
struct ChartLayout {
    Axis volume;
    Axis temperature;
    qreal tickWidth = 0; // of the widest temperature tick
    qreal line = 0;
    QRectF plot;

    ChartLayout(const std::vector<MashState>& profile, const QRectF& rect,
                const QFontMetricsF& metrics)
        : volume(std::min(0.0, std::ranges::min(profile, {}, &MashState::volume).volume),
                 std::ranges::max(profile, {}, &MashState::volume).volume),
          temperature(TemperatureAxis(profile)), line(metrics.height()) {
        for (int i = 0; i <= temperature.steps; ++i) {
            tickWidth =
                std::max(tickWidth, metrics.horizontalAdvance(TickText(temperature.Tick(i))));
        }
        plot = rect.adjusted(tickWidth + 4, 1.5 * line + 4, -line / 2, -(2 * line + 4));
    }

    QPointF At(double v, double t) const {
        return {plot.left() + volume.Share(v) * plot.width(),
                plot.bottom() - temperature.Share(t) * plot.height()};
    }

private:
    // Headroom over the hottest rest for its label.
    static Axis TemperatureAxis(const std::vector<MashState>& profile) {
        const auto [coolest, hottest] = std::ranges::minmax(profile, {}, &MashState::temperature);
        return {coolest.temperature,
                hottest.temperature + (hottest.temperature - coolest.temperature) / 10};
    }
};

} // namespace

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
    const QFont font = LabelFont(*doc);
    painter->setFont(font);
    const ChartLayout chart(profile_, rect, QFontMetricsF(font));
    const QRectF& plot = chart.plot;
    const qreal line = chart.line;
    const Axis& volume = chart.volume;
    const Axis& temperature = chart.temperature;

    // The grid at every tick, with its value outside the frame.
    painter->setPen(QPen(kGridGrey, 0.4));
    for (int i = 0; i <= volume.steps; ++i) {
        const qreal x = chart.At(volume.Tick(i), temperature.low).x();
        painter->drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    for (int i = 0; i <= temperature.steps; ++i) {
        const qreal y = chart.At(volume.low, temperature.Tick(i)).y();
        painter->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    painter->setPen(QPen(Qt::black, 0.8));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(plot);
    for (int i = 0; i <= volume.steps; ++i) {
        const qreal x = chart.At(volume.Tick(i), temperature.low).x();
        painter->drawText(QRectF(x - plot.width() / 2, plot.bottom() + 2, plot.width(), line),
                          Qt::AlignHCenter | Qt::AlignTop, TickText(volume.Tick(i)));
    }
    for (int i = 0; i <= temperature.steps; ++i) {
        const qreal y = chart.At(volume.low, temperature.Tick(i)).y();
        painter->drawText(QRectF(rect.left(), y - line / 2, chart.tickWidth, line),
                          Qt::AlignRight | Qt::AlignVCenter, TickText(temperature.Tick(i)));
    }
    painter->drawText(QRectF(plot.left(), rect.top(), plot.width(), line),
                      Qt::AlignLeft | Qt::AlignTop, QStringLiteral("tº затора, °C"));
    painter->drawText(QRectF(plot.left(), plot.bottom() + line + 3, plot.width(), line),
                      Qt::AlignRight | Qt::AlignTop, QStringLiteral("V затора, л"));

    const QPolygonF steps = StepLine(*doc, rect);
    painter->setPen(QPen(Qt::black, kStepPen, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter->drawPolyline(steps);
    // The grist alone, where the first addition starts, then the mash after each.
    painter->setPen(QPen(Qt::black, kDotPen));
    painter->setBrush(Qt::white);
    painter->drawEllipse(steps.front(), kDotRadius, kDotRadius);
    painter->setBrush(Qt::black);
    QPainterPath dots; // one shape: a long schedule has hundreds
    for (qsizetype i = 2; i < steps.size(); i += 2) {
        dots.addEllipse(steps[i], kDotRadius, kDotRadius);
    }
    painter->drawPath(dots);
    for (const Label& label : RestLabels(*doc, rect)) {
        painter->drawText(label.rect, Qt::AlignCenter, label.text);
    }
    painter->restore();
}

QPolygonF ProfileChart::StepLine(const QTextDocument& doc, const QRectF& rect) const {
    if (profile_.size() < 2) {
        return {};
    }
    const ChartLayout chart(profile_, rect, QFontMetricsF(LabelFont(doc)));
    QPolygonF steps{chart.At(profile_.front().volume, profile_.front().temperature)};
    for (std::size_t i = 1; i < profile_.size(); ++i) {
        steps << chart.At(profile_[i - 1].volume, profile_[i].temperature)
              << chart.At(profile_[i].volume, profile_[i].temperature);
    }
    return steps;
}

QList<ProfileChart::Label> ProfileChart::RestLabels(const QTextDocument& doc,
                                                    const QRectF& rect) const {
    if (profile_.size() < 2) {
        return {};
    }
    const QFontMetricsF metrics(LabelFont(doc));
    const ChartLayout chart(profile_, rect, metrics);
    const QPolygonF steps = StepLine(doc, rect);
    QList<QRectF> obstacles;
    for (qsizetype i = 1; i < steps.size(); ++i) {
        obstacles << QRectF(steps[i - 1], steps[i])
                         .normalized()
                         .adjusted(-kLabelClearance, -kLabelClearance, kLabelClearance,
                                   kLabelClearance);
    }
    QList<Label> wanted;
    QList<QRectF> places;
    QHash<QString, qreal> widths;
    for (qsizetype rest = 0; 2 * rest + 2 < steps.size(); ++rest) {
        // The rest's tread, from where its addition starts to where it ends.
        const QPointF start = steps[2 * rest + 1];
        const QPointF end = steps[2 * rest + 2];
        const QString text = restLabels_.value(rest) + QStringLiteral(" °C");
        if (!widths.contains(text)) { // a long ramp repeats its temperatures
            widths.insert(text, metrics.horizontalAdvance(text));
        }
        const qreal width = widths.value(text);
        // Over the middle of its tread where it fits there, else ending where the tread
        // does, clear of the next addition's riser; inside the frame either way.
        const bool fits = width + 2 * kLabelClearance <= end.x() - start.x();
        const qreal centredOrEnding =
            fits ? (start.x() + end.x() - width) / 2 : end.x() - kLabelClearance - width;
        const qreal left =
            std::max(chart.plot.left(), std::min(centredOrEnding, chart.plot.right() - width));
        wanted << Label{text,
                        QRectF(left, end.y() - kLabelClearance - chart.line, width, chart.line)};
        places << wanted.back().rect;
    }
    QList<Label> drawn;
    for (const qsizetype i :
         LabelsWithRoom(places, obstacles, metrics.horizontalAdvance(QLatin1Char(' ')))) {
        drawn << wanted[i];
    }
    return drawn;
}

} // namespace quellmaro
