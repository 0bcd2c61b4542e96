/*
 * Paints a Sheet with QPainter in millimetres scaled to the device, and prints a ParcelDrawing one
 * sheet to a page. paintSheet scales the painter, whitens the sheet, then draws each shape. Lines,
 * polygons and marks go through the paint overloads in sheet millimetres. Texts go through
 * SheetFonts at device pixels. printDrawing gives each page its sheet's paper through pageOf
 * before starting it, and paints at the printer's resolution divided by 25.4.
 */
#include "app/sheet_painter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "app/ansi_text.h"
#include "core/error.h"
#include "form/parcel_dialog.h"

namespace geocalc::app {

namespace {

constexpr double kMillimetresPerInch = 25.4;

// A sheet's paper: A4 or A3, turned as the sheet is.
QPageLayout pageOf(const Sheet& sheet) {
    // QPageSize takes the upright size: a 297 by 210 mm sheet becomes a 210 by 297 page turned to
    // landscape; FuzzyMatch lets a near-standard size be taken as that size.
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
    // Ink::None, and any value the switch does not name, draws nothing.
    return Qt::transparent;
}

QPointF pointOf(PagePoint p) { return {p.x, p.y}; }

// Widths are in sheet millimetres, since the painter is already scaled when these are drawn.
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
    for (const PagePoint& c : *polygon.corners) corners << pointOf(c);
    // An outline of zero or less draws no edge, and a fill of Ink::None leaves the inside empty.
    painter.setPen(polygon.outline > 0 ? penOf(polygon.outline) : QPen(Qt::NoPen));
    painter.setBrush(polygon.fill == Ink::None ? QBrush(Qt::NoBrush)
                                               : QBrush(colourOf(polygon.fill)));
    painter.drawPolygon(corners);
}

void paint(QPainter& painter, const SheetMarks& marks) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const PagePoint& centre : *marks.centres)
        painter.drawEllipse(pointOf(centre), marks.radius, marks.radius);
}

// The texts' fonts at their size on the device, made once a size and
// weight. Texts are drawn at the device's own pixel size, unscaled, so that
// the toolkit's glyph cache serves them (a scaled text is drawn as paths,
// a hundred times slower).
class SheetFonts {
public:
    struct Face {
        QFont font;
        QFontMetricsF metrics;
    };
    // `pixelsPerMillimetre` on `device`, whose resolution the fonts and
    // their metrics take.
    SheetFonts(double pixelsPerMillimetre, QPaintDevice* device)
        : device_(device),
          pointsPerMillimetre_(pixelsPerMillimetre * kPointsPerInch / device->logicalDpiY()) {}

    const Face& face(double size, bool bold) {
        // Rounded to hundredths so that sizes differing only by rounding share one face and the
        // exact comparison below finds it; the size is floored at 0.01 pt because the point size
        // must be positive.
        const double points = std::round(size * pointsPerMillimetre_ * 100) / 100;
        for (const auto& [key, face] : faces_) {
            if (key.first == points && key.second == bold) return *face;
        }
        QFont font(sheetFontFamily());
        font.setPointSizeF(std::max(points, 0.01));
        font.setBold(bold);
        // Faces are held by unique_ptr so references already returned stay valid when the vector
        // grows.
        faces_.emplace_back(std::pair{points, bold},
                            std::make_unique<Face>(Face{font, QFontMetricsF(font, device_)}));
        return *faces_.back().second;
    }

private:
    static constexpr double kPointsPerInch = 72;
    QPaintDevice* device_;
    double pointsPerMillimetre_;
    std::vector<std::pair<std::pair<double, bool>, std::unique_ptr<Face>>> faces_;
};

// A text on its baseline at its point, anchored as it says.
void paint(QPainter& painter, const QTransform& sheet, SheetFonts& fonts, const SheetText& text) {
    const SheetFonts::Face& face = fonts.face(text.size, text.bold);
    const QString shown = fromUtf8(text.utf8);
    const double width = face.metrics.horizontalAdvance(shown);
    const double shift = text.anchor == Anchor::Start    ? 0
                         : text.anchor == Anchor::Middle ? width / 2
                                                         : width;
    // The baseline point is mapped to device pixels, and the painter is reduced to a bare
    // translation there, so the text is drawn unscaled; the sheet transform is restored afterwards
    // for the shapes that follow.
    const QPointF at = sheet.map(pointOf(text.at));
    painter.setTransform(QTransform::fromTranslate(at.x(), at.y()));
    painter.setFont(face.font);
    painter.setPen(colourOf(text.ink));
    painter.drawText(QPointF(-shift, 0), shown);
    painter.setTransform(sheet);
}

}  // namespace

QString sheetFontFamily() {
    // Loaded once on first call; the bold file is added first so the family's bold weight is
    // available, and if the regular file yields no family the name DejaVu Sans is used.
    static const QString family = [] {
        QFontDatabase::addApplicationFont(":/fonts/DejaVuSans-Bold.ttf");
        const int id = QFontDatabase::addApplicationFont(":/fonts/DejaVuSans.ttf");
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString("DejaVu Sans") : families.front();
    }();
    return family;
}

void paintSheet(QPainter& painter, const Sheet& sheet, double pixelsPerMillimetre) {
    // The caller's painter state is saved and restored around the scaling and the render hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(pixelsPerMillimetre, pixelsPerMillimetre);
    painter.fillRect(QRectF(0, 0, sheet.width, sheet.height), Qt::white);
    const QTransform onSheet = painter.transform();
    // m11 is the horizontal scale of the whole transform, so it includes any scale the caller had
    // already set.
    SheetFonts fonts(onSheet.m11(), painter.device());
    for (const SheetPart& part : sheet.parts) {
        for (const SheetShape& shape : part.shapes) {
            if (const auto* text = std::get_if<SheetText>(&shape)) {
                paint(painter, onSheet, fonts, *text);
            } else {
                std::visit(
                    [&painter](const auto& s) {
                        // Texts are handled above; this check keeps the generic lambda from
                        // needing a two-argument paint for SheetText.
                        if constexpr (!std::is_same_v<std::decay_t<decltype(s)>, SheetText>)
                            paint(painter, s);
                    },
                    shape);
            }
        }
    }
    painter.restore();
}

void preparePrinter(QPrinter& printer, const ParcelDrawing& drawing) {
    // Full page puts the origin at the paper's corner rather than at the printable area's.
    printer.setFullPage(true);
    printer.setPageLayout(pageOf(drawing.sheet(0)));
}

void printDrawing(QPrinter& printer, const ParcelDrawing& drawing) {
    printer.setFullPage(true);
    QPainter painter;
    for (std::size_t k = 0; k < drawing.sheetCount(); ++k) {
        const Sheet sheet = drawing.sheet(k);
        printer.setPageLayout(pageOf(sheet));
        // The layout is set before each page starts, so every page takes its own sheet's paper;
        // the first page begins the painter and later ones call newPage, and a refusal throws an
        // Error naming sheet k.
        const bool started = k == 0 ? painter.begin(&printer) : printer.newPage();
        if (!started) throw Error(ParcelDialog::printFailure(k, ParcelDialog::kPrinterRefused));
        // Its resolution once printing: a page's pixels per millimetre.
        paintSheet(painter, sheet, printer.resolution() / kMillimetresPerInch);
    }
    painter.end();
}

}  // namespace geocalc::app
