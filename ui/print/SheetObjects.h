#pragma once

#include "calc/MashProfile.h"

#include <QObject>
#include <QStringList>
#include <QTextObjectInterface>
#include <vector>

class QTextDocument;

namespace quellmaro {

// The parts of a brew sheet that are drawn rather than written, laid out in its text as
// objects. Like the sheet, they measure in points; they draw in black and greys, as paper
// shows them.

// An empty box beside each rest, for the brewer to tick once it is done.
class TickBox : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr int kObjectType = QTextFormat::UserObject + 1;

    using QObject::QObject;
    QSizeF intrinsicSize(QTextDocument* doc, int posInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int posInDocument,
                    const QTextFormat& format) override;
};

// The mash temperature against the mash volume, one step per addition: a riser to the
// rest's temperature where the addition starts, a tread as wide as the water it adds,
// marked with the rest as the card writes it. As wide as the text.
class ProfileChart : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr int kObjectType = QTextFormat::UserObject + 2;

    // `restLabels`: the text of each addition's rest, one for each point of the profile
    // after the grist alone.
    ProfileChart(std::vector<MashState> profile, QStringList restLabels, QObject* parent);
    QSizeF intrinsicSize(QTextDocument* doc, int posInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int posInDocument,
                    const QTextFormat& format) override;

private:
    std::vector<MashState> profile_;
    QStringList restLabels_;
};

} // namespace quellmaro
