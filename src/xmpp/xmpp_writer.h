#pragma once

#include "xmpp/xml_writer.h"

#include <QBuffer>
#include <QObject>
#include <QString>
#include <QTimer>

class QIODevice;

namespace xmpp {

class Stanza;
class StreamElement;

// Writes the client's half of one XMPP stream: the header, every element the client sends, the closing tag,
// and one space as keep-alive after 60 seconds without output. Each unit of output is serialised completely
// into a memory buffer and handed to the device in one write. The client makes a new writer for every stream
// (after connecting, after TLS, after SASL success).
class StreamWriter : public QObject
{
    Q_OBJECT

public:
    static constexpr int keepAliveInterval = 60000;

    StreamWriter(const QString& to, const QString& lang);

    StreamWriter(const StreamWriter&) = delete;
    StreamWriter& operator=(const StreamWriter&) = delete;

    // Writes the XML declaration and the stream header to `device`, which the writer does not own.
    void open(QIODevice* device);
    // Throws std::runtime_error "writing requires an open stream" before open() and after close().
    void write(const StreamElement& element);
    // Sends the stream's closing tag; the writer stays closed. Nothing when not open.
    void close();

    bool isOpen() const { return opened; }

public slots:
    // One space between elements, when the stream is open.
    void sendKeepAlive();

private:
    void writeElement(const StreamElement& element);
    void flush();

    bool opened = false;
    QString to;
    QString lang;
    XmlWriter xml;
    QIODevice* device = nullptr;
    QBuffer buffer;
    QTimer keepAliveTimer{this};
};

// The start tag of a stanza with its from, to, id, type and xml:lang attributes, each only when set.
void writeStanzaStart(XmlWriter& writer, const Stanza& stanza, const QString& name);
// The stanza's error child, when it has an error condition, and its end tag.
void writeStanzaEnd(XmlWriter& writer, const Stanza& stanza);

} // namespace xmpp
