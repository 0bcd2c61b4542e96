#include "app/sheet_painter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPolygonF>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <variant>

#include "core/error.h"

namespace geocalc::app {

namespace {

// Texts are drawn in a font this many times their size, in a painter
// scaled down as much: fonts take whole pixels, a sheet's sizes are tenths
// of a millimetre.
constexpr double kTextMagnification = 100;
constexpr double kMillimetresPerInch = 25.4;

// A sheet's paper: A4 or A3, turned as the sheet is.
QPageLayout pageOf(const Sheet& sheet) {
    const bool landscape = sheet.width > sheet.height;
    const QSizeF upright =
        landscape ? QSizeF(sheet.height, sheet.width) : QSizeF(sheet.width, sheet.height);
    return QPageLayout(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

QColor colourOf(Ink ink) {
    switch (ink) {
        case Ink::Black:
            return Qt::black;
        case Ink::White:
            return Qt::white;
        case Ink::Red:
            return Qt::red;
        case Ink::None:
            break;
    }
    return Qt::transparent;
}

QPointF pointOf(PagePoint p) { return {p.x, p.y}; }

QPen penOf(double width) {
    QPen pen(Qt::black, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void paint(QPainter& painter, const SheetLine& line) {
    painter.setPen(penOf(line.width));
    painter.drawLine(pointOf(line.from), pointOf(line.to));
}

void paint(QPainter& painter, const SheetPolygon& polygon) {
    QPolygonF corners;
    for (const PagePoint& c : polygon.corners) corners << pointOf(c);
    painter.setPen(polygon.outline > 0 ? penOf(polygon.outline) : QPen(Qt::NoPen));
    painter.setBrush(polygon.fill == Ink::None ? QBrush(Qt::NoBrush)
                                               : QBrush(colourOf(polygon.fill)));
    painter.drawPolygon(corners);
}

void paint(QPainter& painter, const SheetMark& mark) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(pointOf(mark.centre), mark.radius, mark.radius);
}

void paint(QPainter& painter, const SheetText& text) {
    QFont font(sheetFontFamily());
    font.setPixelSize(std::max(1, int(std::lround(text.size * kTextMagnification))));
    font.setBold(text.bold);
    const QString shown = QString::fromUtf8(text.utf8.data(), qsizetype(text.utf8.size()));
    const double width = QFontMetricsF(font).horizontalAdvance(shown);
    const double shift = text.anchor == Anchor::Start    ? 0
                         : text.anchor == Anchor::Middle ? width / 2
                                                         : width;
    painter.save();
    painter.translate(pointOf(text.at));
    painter.scale(1 / kTextMagnification, 1 / kTextMagnification);
    painter.setFont(font);
    painter.setPen(colourOf(text.ink));
    painter.drawText(QPointF(-shift, 0), shown);  // on the baseline
    painter.restore();
}

}  // namespace

QString sheetFontFamily() {
    static const QString family = [] {
        QFontDatabase::addApplicationFont(":/fonts/DejaVuSans-Bold.ttf");
        const int id = QFontDatabase::addApplicationFont(":/fonts/DejaVuSans.ttf");
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString("DejaVu Sans") : families.front();
    }();
    return family;
}

void paintSheet(QPainter& painter, const Sheet& sheet, double pixelsPerMillimetre) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(pixelsPerMillimetre, pixelsPerMillimetre);
    painter.fillRect(QRectF(0, 0, sheet.width, sheet.height), Qt::white);
    for (const SheetPart& part : sheet.parts) {
        for (const SheetShape& shape : part.shapes)
            std::visit([&painter](const auto& s) { paint(painter, s); }, shape);
    }
    painter.restore();
}

void preparePrinter(QPrinter& printer, const ParcelDrawing& drawing) {
    printer.setFullPage(true);
    printer.setPageLayout(pageOf(drawing.sheet(0)));
}

void printDrawing(QPrinter& printer, const ParcelDrawing& drawing) {
    printer.setFullPage(true);
    QPainter painter;
    for (std::size_t k = 0; k < drawing.sheetCount(); ++k) {
        const Sheet sheet = drawing.sheet(k);
        printer.setPageLayout(pageOf(sheet));
        const bool started = k == 0 ? painter.begin(&printer) : printer.newPage();
        if (!started)
            throw Error("Cannot print sheet " + std::to_string(k + 1) + ": the printer refused it");
        // Its resolution once printing: a page's pixels per millimetre.
        paintSheet(painter, sheet, printer.resolution() / kMillimetresPerInch);
    }
    painter.end();
}

}  // namespace geocalc::app
