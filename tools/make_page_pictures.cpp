// Draws the pictures of the program's pages (lesson page, result page, information page) and
// writes them as PNG files:
//   logo.png           405 x 72   the banner at the top of the lesson and result pages
//   metronom.png        80 x 120  a metronome beside the lesson's name
//   vellumorelogo.png  160 x 160  the program's badge on the information page
//
//   make_page_pictures <LiberationSans-Bold.ttf> <output folder>
//
// Run with QT_QPA_PLATFORM=offscreen; nothing is shown.
#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>

namespace {

// The colours of the tap marks, from exact to forgotten: the program's signature.
const QColor MarkColours[] = {{0, 255, 0},   {80, 255, 0},  {165, 255, 0}, {255, 255, 0},
                              {255, 160, 0}, {255, 80, 0},  {255, 0, 0},   {255, 100, 100}};

const QColor Navy(31, 59, 92), Teal(47, 127, 143);

// Two eighth notes joined by a beam; (x, y) is the left note head's centre, s the head height.
void drawBeamedEighths(QPainter& p, qreal x, qreal y, qreal s, const QColor& colour) {
    const qreal headW = s * 1.32, headH = s, gap = s * 2.6, stem = s * 3.4, stemW = std::max<qreal>(1.5, s * 0.14);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int i = 0; i < 2; ++i) {
        const qreal cx = x + i * gap, cy = y - i * s * 0.5;
        p.save();
        p.translate(cx, cy);
        p.rotate(-20);
        p.drawEllipse(QPointF(0, 0), headW / 2, headH / 2);
        p.restore();
        p.drawRect(QRectF(cx + headW / 2 - stemW - 0.2, cy - stem, stemW, stem - headH * 0.1));
    }
    // The beam, slanting up with the notes.
    const qreal x0 = x + headW / 2 - stemW - 0.2, x1 = x + gap + headW / 2 - 0.2;
    const qreal y0 = y - stem, y1 = y - s * 0.5 - stem, thick = s * 0.55;
    QPainterPath beam;
    beam.moveTo(x0, y0);
    beam.lineTo(x1, y1);
    beam.lineTo(x1, y1 + thick);
    beam.lineTo(x0, y0 + thick);
    beam.closeSubpath();
    p.drawPath(beam);
}

QImage makeLogo(const QString& family) {
    QImage image(405, 72, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 405, 72);
    band.setColorAt(0, Navy);
    band.setColorAt(1, Teal);
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRoundedRect(QRectF(0, 0, 405, 72), 10, 10);
    // A faint staff running behind the title.
    p.setPen(QPen(QColor(255, 255, 255, 38), 1));
    for (int i = 0; i < 5; ++i) p.drawLine(QPointF(70, 16.5 + i * 9), QPointF(395, 16.5 + i * 9));
    drawBeamedEighths(p, 22, 50, 11, Qt::white);
    QFont title(family);
    title.setPixelSize(30);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QPointF(80, 42), "Vellumore Grande");
    // A row of marks in the colours of the rating, from exact to forgotten.
    for (int i = 0; i < 8; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(MarkColours[i]);
        p.drawEllipse(QPointF(86 + i * 16, 57), 4.5, 4.5);
    }
    return image;
}

QImage makeMetronome() {
    QImage image(80, 120, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The wooden body, narrowing to the top.
    QPainterPath body;
    body.moveTo(8, 108);
    body.lineTo(31, 6);
    body.quadTo(40, 2, 49, 6);
    body.lineTo(72, 108);
    body.closeSubpath();
    QLinearGradient wood(0, 0, 80, 0);
    wood.setColorAt(0, QColor(120, 70, 30));
    wood.setColorAt(0.45, QColor(198, 134, 66));
    wood.setColorAt(1, QColor(110, 64, 28));
    p.setPen(QPen(QColor(74, 46, 18), 1.5));
    p.setBrush(wood);
    p.drawPath(body);
    // The front plate with its tempo scale.
    QPainterPath plate;
    plate.moveTo(24, 92);
    plate.lineTo(35, 18);
    plate.lineTo(45, 18);
    plate.lineTo(56, 92);
    plate.closeSubpath();
    p.setPen(QPen(QColor(150, 110, 60), 1));
    p.setBrush(QColor(243, 227, 195));
    p.drawPath(plate);
    p.setPen(QPen(QColor(120, 90, 50), 1));
    for (int i = 0; i < 9; ++i) {
        const qreal y = 24 + i * 7.5;
        p.drawLine(QPointF(39, y), QPointF(41, y));
    }
    // The pendulum, swung to the right, with its weight.
    const QPointF pivot(40, 90);
    const qreal angle = 17 * M_PI / 180, length = 78;
    const QPointF tip(pivot.x() + std::sin(angle) * length, pivot.y() - std::cos(angle) * length);
    p.setPen(QPen(QColor(60, 60, 60), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(pivot, tip);
    p.save();
    p.translate(pivot.x() + std::sin(angle) * 46, pivot.y() - std::cos(angle) * 46);
    p.rotate(17);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(190, 190, 200));
    p.drawRoundedRect(QRectF(-6, -5, 12, 10), 2, 2);
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(pivot, 3, 3);
    // The base.
    QLinearGradient foot(0, 104, 0, 118);
    foot.setColorAt(0, QColor(90, 54, 22));
    foot.setColorAt(1, QColor(58, 34, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(foot);
    p.drawRoundedRect(QRectF(3, 104, 74, 14), 4, 4);
    return image;
}

QImage makeBadge() {
    QImage image(160, 160, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient disc(QPointF(60, 50), 110);
    disc.setColorAt(0, Teal.lighter(120));
    disc.setColorAt(1, Navy);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(QPointF(80, 80), 78, 78);
    p.setPen(QPen(QColor(255, 255, 255, 200), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(80, 80), 70, 70);
    drawBeamedEighths(p, 56, 96, 18, Qt::white);
    // The rating's colours along the lower rim.
    for (int i = 0; i < 8; ++i) {
        const qreal a = (200 + i * 20) * M_PI / 180;
        p.setPen(Qt::NoPen);
        p.setBrush(MarkColours[i]);
        p.drawEllipse(QPointF(80 + std::cos(a) * 58, 80 - std::sin(a) * 58), 5, 5);
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_page_pictures <LiberationSans-Bold.ttf> <output folder>\n");
        return 2;
    }
    QApplication app(argc, argv);
    const int id = QFontDatabase::addApplicationFont(argv[1]);
    if (id < 0) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
    const QString out = QString::fromLocal8Bit(argv[2]) + "/";
    bool ok = makeLogo(family).save(out + "logo.png");
    ok = makeMetronome().save(out + "metronom.png") && ok;
    ok = makeBadge().save(out + "vellumorelogo.png") && ok;
    return ok ? 0 : 1;
}
