#pragma once

#include "calc/MashProfile.h"

#include <QObject>
#include <QPolygonF>
#include <QStringList>
#include <QTextObjectInterface>
#include <vector>

class QTextDocument;

namespace quellmaro {

// The parts of a brew sheet that are drawn rather than written, laid out in its text as
// objects. Like the sheet, they measure in points; they draw in black and greys, as paper
// shows them.

// The mash temperature against the mash volume, one step per addition: a riser to the
// rest's temperature where the addition starts, a tread as wide as the water it adds,
// marked with the rest as the card writes it where the label has room. As wide as the text.
class ProfileChart : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr int kObjectType = QTextFormat::UserObject + 2;

    // A rest's label as the chart draws it.
    struct Label {
        QString text;
        QRectF rect;
    };

    // `restLabels`: the text of each addition's rest, one for each point of the profile
    // after the grist alone.
    ProfileChart(std::vector<MashState> profile, QStringList restLabels, QObject* parent);
    QSizeF intrinsicSize(QTextDocument* doc, int posInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int posInDocument,
                    const QTextFormat& format) override;

    // Where the chart in `rect` of `doc` draws its step line: the grist alone, then for each
    // addition the foot of its riser and the end of its tread.
    QPolygonF StepLine(const QTextDocument& doc, const QRectF& rect) const;
    // The labels it draws there: over its tread, each rest's that has room, clear of the step
    // line and of each other; the first and the last wherever they have it.
    QList<Label> RestLabels(const QTextDocument& doc, const QRectF& rect) const;

private:
    std::vector<MashState> profile_;
    QStringList restLabels_;
};

} // namespace quellmaro
