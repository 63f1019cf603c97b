#include "tests/ui/SheetPartsTest.h"

#include "tests/ui/UiTestSupport.h"
#include "ui/print/ChartLabels.h"
#include "ui/print/RestRows.h"
#include "ui/print/TableRules.h"
#include "ui/schedule/BrewCard.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QRandomGenerator>
#include <QTextDocument>
#include <QtTest>
#include <algorithm>

namespace quellmaro::test {

namespace {

constexpr int kPixelsPerPoint = 10;

// A row of a table as the sheet draws it: 'T' the titles, 'R' a rest, 'U' a rest under the
// titles repeated on a later page, 'N' a rest's notes under it.
struct TableRow {
    char kind;
    qreal height;
};

QList<TableRow> Rows(const QString& kinds) {
    QList<TableRow> rows;
    for (const QChar kind : kinds) {
        rows.append({kind.toLatin1(), kind == QLatin1Char('N') ? qreal{19} : qreal{17}});
    }
    return rows;
}

// Black where painted, at kPixelsPerPoint, without smoothing.
QImage Paint(QSizeF points, const std::function<void(QPainter&)>& draw) {
    QImage image((points * kPixelsPerPoint).toSize(), QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(kPixelsPerPoint, kPixelsPerPoint);
    draw(painter);
    return image;
}

bool Inked(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
           qGray(image.pixel(x, y)) < 128;
}

} // namespace

void SheetPartsTest::rulesWhereATableDrawsThem_data() {
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("recorded"); // as the preview records them, else on paper
    for (const bool recorded : {false, true}) {
        const char* how = recorded ? ", recorded" : "";
        QTest::addRow("rests under their titles%s", how) << QStringLiteral("TRRR") << recorded;
        QTest::addRow("a rest with notes between two%s", how) << QStringLiteral("TRNR") << recorded;
        QTest::addRow("rests with notes, one after another%s", how)
            << QStringLiteral("TRNRNRN") << recorded;
        QTest::addRow("the titles repeated on a later page%s", how)
            << QStringLiteral("TURNR") << recorded;
    }
}

// The rules cover every rule a text table with collapsed borders draws for such rows, cell by
// cell (a thin rule along each side of each box, two boxes overlapping by a point), and ink
// nothing more than the corners such a table leaves open, within a point of its rules.
void SheetPartsTest::rulesWhereATableDrawsThem() {
    QFETCH(QString, rows);
    QFETCH(bool, recorded);
    const QList<qreal> edges{0, 10, 30, 45, 60};
    const QList<qreal> notesEdges{edges.front(), edges[1], edges.back()};
    const QSizeF size(edges.back() + 4, 200);

    const QImage table = Paint(size, [&](QPainter& painter) {
        constexpr qreal kRule = 0.6;
        qreal top = 2;
        for (const TableRow& row : Rows(rows)) {
            const QList<qreal>& boxes = row.kind == 'N' ? notesEdges : edges;
            for (qsizetype box = 0; box + 1 < boxes.size(); ++box) {
                const qreal left = boxes[box];
                const qreal width = boxes[box + 1] + 1 - left;
                if (row.kind != 'U') {
                    painter.fillRect(QRectF(left + 1, top, width - 2, kRule), Qt::black);
                }
                painter.fillRect(QRectF(left, top, kRule, row.height), Qt::black);
                painter.fillRect(QRectF(left + width - kRule, top, kRule, row.height), Qt::black);
                painter.fillRect(QRectF(left + 1, top + row.height + 1 - kRule, width - 2, kRule),
                                 Qt::black);
            }
            top += row.height;
        }
    });
    TableRules drawn;
    qreal top = 2;
    for (const TableRow& row : Rows(rows)) {
        drawn.AddRow(top, row.height, row.kind == 'N' ? notesEdges : edges,
                     row.kind == 'U' ? TableRules::Top::UnderTitles : TableRules::Top::Ruled);
        top += row.height;
    }
    QPicture picture;
    if (recorded) {
        QPainter recording(&picture);
        drawn.Draw(recording);
    }
    const QImage rules = Paint(size, [&](QPainter& painter) {
        if (recorded) {
            painter.drawPicture(0, 0, picture);
        } else {
            drawn.Draw(painter);
        }
    });

    const int reach = kPixelsPerPoint; // the corners a table leaves open are smaller
    for (int y = 0; y < table.height(); ++y) {
        for (int x = 0; x < table.width(); ++x) {
            const QString where = QStringLiteral("(%1, %2) pt").arg(x / 10.0).arg(y / 10.0);
            if (Inked(table, x, y)) {
                QVERIFY2(Inked(rules, x, y), qPrintable(QStringLiteral("missing at ") + where));
            } else if (Inked(rules, x, y)) {
                bool nearRule = false;
                for (int dy = -reach; dy <= reach && !nearRule; ++dy) {
                    for (int dx = -reach; dx <= reach && !nearRule; ++dx) {
                        nearRule = Inked(table, x + dx, y + dy);
                    }
                }
                QVERIFY2(nearRule, qPrintable(QStringLiteral("stray ink at ") + where));
            }
        }
    }
}

// Drawn small, as the preview shows a whole page, no rule drops out between rows: a rule
// thinner than a pixel still inks the pixels it crosses.
void SheetPartsTest::rulesShowWhenDrawnSmall() {
    const QList<qreal> edges{0, 41, 152, 279, 406, 507};
    TableRules drawn;
    constexpr int kRows = 20;
    constexpr qreal kRowHeight = 17;
    for (int row = 0; row < kRows; ++row) {
        drawn.AddRow(row * kRowHeight, kRowHeight, edges, TableRules::Top::Ruled);
    }
    QPicture picture;
    {
        QPainter recording(&picture);
        drawn.Draw(recording);
    }
    for (const qreal scale : {0.37, 0.5, 0.66}) {
        QImage image(QSize(520, kRows * 18) * scale, QImage::Format_Grayscale8);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.scale(scale, scale);
            painter.drawPicture(0, 0, picture);
        }
        const auto inkNear = [&image](qreal x, qreal y) {
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    const QPoint at(static_cast<int>(x) + dx, static_cast<int>(y) + dy);
                    if (image.rect().contains(at) && qGray(image.pixel(at)) < 230) {
                        return true;
                    }
                }
            }
            return false;
        };
        for (int row = 0; row < kRows; ++row) {
            const qreal middle = (row + 0.5) * kRowHeight * scale;
            for (const qreal edge : edges) {
                QVERIFY2(
                    inkNear((edge + 0.5) * scale, middle),
                    qPrintable(
                        QStringLiteral("scale %1, row %2, edge %3").arg(scale).arg(row).arg(edge)));
            }
            QVERIFY2(inkNear(200 * scale, row * kRowHeight * scale),
                     qPrintable(QStringLiteral("scale %1, rule over row %2").arg(scale).arg(row)));
        }
    }
}

void SheetPartsTest::restsPutOnPages_data() {
    QTest::addColumn<int>("rests");
    QTest::addColumn<int>("warnedEvery"); // 0: none warned
    QTest::addColumn<qreal>("top");
    QTest::addColumn<bool>("firstOnNextPage");
    QTest::newRow("a few rests") << 5 << 0 << qreal{150} << false;
    QTest::newRow("a long ramp") << 300 << 0 << qreal{150} << false;
    QTest::newRow("a long ramp, each rest warned") << 300 << 1 << qreal{150} << false;
    QTest::newRow("every third rest warned") << 200 << 3 << qreal{150} << false;
    // Where the layout puts the titles and the first rest, but with no room left for the foot.
    QTest::newRow("the table starting at the foot of a page") << 20 << 0 << qreal{702} << true;
    QTest::newRow("the table starting on a later page") << 100 << 2 << qreal{1000} << false;
}

// Each page of the table fits above the foot of its sheet's page from where it starts, so
// that the layout moves none of them; the pages hold every rest once, in order.
void SheetPartsTest::restsPutOnPages() {
    QFETCH(int, rests);
    QFETCH(int, warnedEvery);
    QFETCH(qreal, top);
    QFETCH(bool, firstOnNextPage);
    constexpr qreal kPage = 738;
    QTextDocument sheet;
    sheet.setDocumentMargin(0);
    sheet.setPageSize(QSizeF(509, kPage));
    sheet.setUseDesignMetrics(true);
    QFont font(QGuiApplication::font().family());
    font.setPixelSize(10);
    sheet.setDefaultFont(font);
    QList<BrewCard::Rest> schedule;
    for (int rest = 0; rest < rests; ++rest) {
        BrewCard::Rest& added = schedule.emplace_back();
        added.temperature = QString::number(40 + rest % 40);
        added.volume = QStringLiteral("0,5");
        added.waterTemperature = QStringLiteral("95");
        if (warnedEvery > 0 && rest % warnedEvery == 0) {
            added.warnings << QStringLiteral("Вода горячее кипятка (выше 100 °C).");
        }
    }
    RestRows rows(schedule, true, sheet, nullptr);

    const QList<RestRows::Page> pages = rows.Paginate(top, kPage);
    QVERIFY(!pages.isEmpty());
    QCOMPARE(pages.front().newPage, firstOnNextPage);
    qsizetype next = 0;
    qreal pageEnd = (std::floor(top / kPage) + 1) * kPage;
    for (qsizetype page = 0; page < pages.size(); ++page) {
        const RestRows::Page& on = pages[page];
        QCOMPARE(on.first, next);
        QVERIFY(on.end > on.first);
        QCOMPARE(on.newPage, page > 0 || firstOnNextPage);
        qreal start = top;
        if (on.newPage) {
            start = pageEnd + RestRows::kPageTopMargin;
            pageEnd += kPage;
        }
        const qreal height = rows.intrinsicSize(&sheet, 0, rows.Format(page)).height();
        QVERIFY2(start + height <= pageEnd, qPrintable(QStringLiteral("page %1 ends at %2, past %3")
                                                           .arg(page)
                                                           .arg(start + height)
                                                           .arg(pageEnd)));
        next = on.end;
    }
    QCOMPARE(next, rests);
}

// On a chart crowded with hundreds of labels, each drawn label meets no step and no other
// drawn label, and each one left out meets a step or a label drawn before it: the first,
// then the last, then the others in order.
void SheetPartsTest::labelsOnACrowdedChart() {
    QRandomGenerator random(31);
    QList<QRectF> places;
    QList<QRectF> obstacles;
    for (int i = 0; i < 400; ++i) {
        places << QRectF(random.bounded(480.0), random.bounded(180.0), 20 + random.bounded(10.0),
                         8);
        // Narrow risers and treads, and now and then a tread longer than any label.
        const bool longTread = random.bounded(20) == 0;
        obstacles << QRectF(random.bounded(480.0), random.bounded(190.0),
                            longTread ? 40 + random.bounded(200.0) : random.bounded(30.0),
                            longTread ? 4 : random.bounded(12.0));
    }
    constexpr qreal kGap = 2;
    const QList<qsizetype> drawn = LabelsWithRoom(places, obstacles, kGap);

    QVERIFY(std::ranges::is_sorted(drawn));
    const auto spaced = [&](qsizetype label) {
        return places[label].adjusted(-kGap / 2, -kGap / 2, kGap / 2, kGap / 2);
    };
    const auto meetsStep = [&](qsizetype label) {
        return std::ranges::any_of(
            obstacles, [&](const QRectF& step) { return places[label].intersects(step); });
    };
    const qsizetype last = places.size() - 1;
    const auto order = [last](qsizetype label) {
        return label == 0 ? 0 : label == last ? 1 : label + 1;
    };
    for (qsizetype label = 0; label < places.size(); ++label) {
        const bool isDrawn = drawn.contains(label);
        const auto meetsEarlier = std::ranges::any_of(drawn, [&](qsizetype other) {
            return other != label && order(other) < order(label) &&
                   spaced(label).intersects(spaced(other));
        });
        const auto meetsAnyDrawn = std::ranges::any_of(drawn, [&](qsizetype other) {
            return other != label && spaced(label).intersects(spaced(other));
        });
        if (isDrawn) {
            QVERIFY2(!meetsStep(label) && !meetsAnyDrawn, qPrintable(QString::number(label)));
        } else {
            QVERIFY2(meetsStep(label) || meetsEarlier, qPrintable(QString::number(label)));
        }
    }
    QVERIFY(drawn.size() >= 10); // crowded, not empty
}

} // namespace quellmaro::test

QUELLMARO_TEST_MAIN(quellmaro::test::SheetPartsTest)
