#include "platform/linux/gstmediaplayer.h"

#include <QLoggingCategory>

#include <sys/stat.h>

namespace {

Q_LOGGING_CATEGORY(lcMedia, "dodivaza.media", QtWarningMsg)

// playbin's flags: decode and play the audio stream only, at its own volume control. A file that
// holds a video is never shown.
constexpr int kPlayAudio = 1 << 1;
constexpr int kPlaySoftVolume = 1 << 4;

// What a pipeline's bus handler knows of its play; freed with the handler.
struct PlayTag {
    GstMediaPlayer *player;
    GstElement *pipeline; // not owned
    unsigned playNumber;
};

// Only a regular file is handed to the player: the file is opened on the calling thread when the
// play starts, and a named pipe or a device there would block it, and with it the window, for good.
bool RegularFile(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

GstMediaPlayer::GstMediaPlayer(const char *applicationName, const char *iconName)
    : m_streamProperties(gst_structure_new("props", "application.name", G_TYPE_STRING,
                                           applicationName, "application.icon_name", G_TYPE_STRING,
                                           iconName, nullptr))
{
}

GstMediaPlayer::~GstMediaPlayer()
{
    close();
    gst_structure_free(m_streamProperties);
}

bool GstMediaPlayer::play(const std::string &path, std::function<void(Outcome)> onFinished)
{
    close();
    if (!RegularFile(path))
        return false;
    gchar *uri = gst_filename_to_uri(path.c_str(), nullptr);
    GstElement *pipeline = uri ? gst_element_factory_make("playbin", nullptr) : nullptr;
    if (!pipeline) {
        g_free(uri);
        return false;
    }
    m_pipeline = GST_ELEMENT(gst_object_ref_sink(pipeline));
    g_object_set(m_pipeline, "uri", uri, "flags", kPlayAudio | kPlaySoftVolume, nullptr);
    g_free(uri);
    g_signal_connect(m_pipeline, "deep-element-added", G_CALLBACK(&GstMediaPlayer::elementAdded),
                     m_streamProperties);
    m_pending = std::move(onFinished);
    GstBus *bus = gst_element_get_bus(m_pipeline);
    gst_bus_set_sync_handler(bus, &GstMediaPlayer::busMessage,
                             new PlayTag{this, m_pipeline, m_generation},
                             [](gpointer tag) { delete static_cast<PlayTag *>(tag); });
    gst_object_unref(bus);
    if (gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        postFinish(this, m_generation, Outcome::Failed);
    return true;
}

// Once the pipeline is stopped no thread of it posts any more; reports already on their way carry
// an older play number and are dropped.
void GstMediaPlayer::close()
{
    ++m_generation;
    m_pending = nullptr;
    if (!m_pipeline)
        return;
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    GstBus *bus = gst_element_get_bus(m_pipeline);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(m_pipeline);
    m_pipeline = nullptr;
}

void GstMediaPlayer::elementAdded(GstBin *, GstBin *, GstElement *element, gpointer properties)
{
    if (GST_OBJECT_FLAG_IS_SET(element, GST_ELEMENT_FLAG_SINK) &&
        g_object_class_find_property(G_OBJECT_GET_CLASS(element), "stream-properties"))
        g_object_set(element, "stream-properties", static_cast<GstStructure *>(properties),
                     nullptr);
}

GstBusSyncReply GstMediaPlayer::busMessage(GstBus *, GstMessage *message, gpointer play)
{
    const PlayTag &tag = *static_cast<PlayTag *>(play);
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS:
        postFinish(tag.player, tag.playNumber, Outcome::Successful);
        break;
    case GST_MESSAGE_ERROR:
        postFinish(tag.player, tag.playNumber, Outcome::Failed);
        break;
    case GST_MESSAGE_STATE_CHANGED:
        if (GST_MESSAGE_SRC(message) == GST_OBJECT(tag.pipeline)) {
            GstState newState = GST_STATE_VOID_PENDING;
            gst_message_parse_state_changed(message, nullptr, &newState, nullptr);
            if (newState == GST_STATE_PLAYING) {
                gchar *uri = nullptr;
                g_object_get(tag.pipeline, "current-uri", &uri, nullptr);
                qCDebug(lcMedia) << "playing" << uri;
                g_free(uri);
            }
        }
        break;
    default:
        break;
    }
    return GST_BUS_DROP;
}

void GstMediaPlayer::postFinish(GstMediaPlayer *player, unsigned playNumber, Outcome outcome)
{
    QMetaObject::invokeMethod(
        player, [player, playNumber, outcome] { player->finish(playNumber, outcome); },
        Qt::QueuedConnection);
}

void GstMediaPlayer::finish(unsigned playNumber, Outcome outcome)
{
    if (playNumber != m_generation || !m_pending)
        return;
    std::function<void(Outcome)> report = std::move(m_pending);
    m_pending = nullptr;
    report(outcome);
}

MediaPlayer *dodivaza_create_media_player(const char *applicationName, const char *iconName)
{
    static const bool available = [applicationName] {
        qCDebug(lcMedia) << "starting GStreamer";
        if (!gst_init_check(nullptr, nullptr, nullptr))
            return false;
        g_set_application_name(applicationName);
        GstElementFactory *factory = gst_element_factory_find("playbin");
        if (factory)
            gst_object_unref(factory);
        return factory != nullptr;
    }();
    return available ? new GstMediaPlayer(applicationName, iconName) : nullptr;
}
