#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>
#include <QString>

#include <algorithm>
#include <optional>

// What the program and the about page's browser process say to each other, one line each, ended by LF. The program
// writes "open ADDRESS" and "size WIDTH HEIGHT" to the browser's input; the browser writes "window NUMBER" once its
// window is inside the program's. Anything else is not a line of this protocol and is ignored.
namespace browserprotocol {

struct Line
{
    enum Kind
    {
        Open,
        Size,
        Window,
    };
    Kind kind = Open;
    QString address;
    QSize size;
    quint32 window = 0;
};

namespace detail {

// A whole number from 1 to `largest`, in plain decimal digits: no sign, no space, no leading zero.
inline std::optional<quint64> number(QByteArrayView text, quint64 largest)
{
    if (text.isEmpty() || text.size() > 10 || text.front() == '0')
        return std::nullopt;
    quint64 value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        value = value * 10 + quint64(digit - '0');
    }
    return value <= largest ? std::optional(value) : std::nullopt;
}

} // namespace detail

// The largest side X11 gives a window.
inline constexpr int kLargestSide = 32767;

// Empty where the address would not be one line, or is empty.
inline QByteArray openLine(const QString& address)
{
    if (address.isEmpty() || address.contains(QLatin1Char('\n')) || address.contains(QLatin1Char('\r')))
        return {};
    return "open " + address.toUtf8() + '\n';
}

// A side below 1 is sent as 1, one above X11's largest as the largest.
inline QByteArray sizeLine(QSize size)
{
    const auto side = [](int value) { return QByteArray::number(std::clamp(value, 1, kLargestSide)); };
    return "size " + side(size.width()) + ' ' + side(size.height()) + '\n';
}

inline QByteArray windowLine(quint32 window)
{
    return "window " + QByteArray::number(window) + '\n';
}

// Takes the first whole line off `pending` and returns it without its LF; nothing while the line is not whole yet.
inline std::optional<QByteArray> takeLine(QByteArray& pending)
{
    const qsizetype end = pending.indexOf('\n');
    if (end < 0)
        return std::nullopt;
    QByteArray line = pending.left(end);
    pending.remove(0, end + 1);
    return line;
}

// One line without its LF, as read; nothing for a line that is not one of the protocol's.
inline std::optional<Line> read(QByteArrayView text)
{
    Line line;
    if (text.startsWith("open ")) {
        line.kind = Line::Open;
        line.address = QString::fromUtf8(text.sliced(5));
        if (line.address.isEmpty() || line.address.contains(QLatin1Char('\r')))
            return std::nullopt;
        return line;
    }
    if (text.startsWith("size ")) {
        const QByteArrayView sides = text.sliced(5);
        const qsizetype space = sides.indexOf(' ');
        const auto width = space < 0 ? std::nullopt : detail::number(sides.first(space), kLargestSide);
        const auto height = space < 0 ? std::nullopt : detail::number(sides.sliced(space + 1), kLargestSide);
        if (!width || !height)
            return std::nullopt;
        line.kind = Line::Size;
        line.size = QSize(int(*width), int(*height));
        return line;
    }
    if (text.startsWith("window ")) {
        const auto window = detail::number(text.sliced(7), 0xffffffffu);
        if (!window)
            return std::nullopt;
        line.kind = Line::Window;
        line.window = quint32(*window);
        return line;
    }
    return std::nullopt;
}

} // namespace browserprotocol
