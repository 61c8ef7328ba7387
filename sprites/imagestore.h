#pragma once
// The image store: a data window that is never shown, holding the characters' image lists and
// the program icon. In: the strip pictures of resources/images (bundled through images.qrc), four
// 54 x 86 frames per row. Out: frames found by list name ("imlData<n>", "imlMask<n>", n = 0..9,
// see sprites.h) and the application icon. Both main windows create it first in their creation
// handler (CreateDataForm) and free it in their destruction handler (FreeDataForm).

#include <QIcon>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <future>
#include <map>
#include <optional>
#include <thread>
#include <vector>

// One of the bundled pictures, ":/images/<name>.png", decoded as a PNG; a null image when it is
// missing or damaged. Unlike QImage(path), which asks every installed image format plugin to look
// at the file first, this loads no plugin: a start that shows only bundled pictures spends
// nothing on them.
QImage LoadPicture(const QString &name);

// Decodes some bundled pictures on a worker thread while the window that needs them is still
// being built; LoadPicture then takes each from here, waiting for it if need be, instead of
// decoding it itself. A picture is handed out once. Destruction waits for the worker. At most
// one is active at a time (a second one is ignored by LoadPicture).
class PicturePrefetch {
  public:
    explicit PicturePrefetch(const QStringList &names);
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch &) = delete;
    PicturePrefetch &operator=(const PicturePrefetch &) = delete;

    // The picture if it was asked for here and not yet taken; nullopt otherwise.
    std::optional<QImage> take(const QString &name);

  private:
    std::map<QString, std::future<QImage>> pictures_;
    std::thread worker_;
};

// A list of equally sized frames cut from one strip picture, frame i at column i % 4 and row i / 4.
class TImageList : public QObject {
    Q_OBJECT

  public:
    // count frames of frameSize, cut from the strip picture ":/images/<strip>.png". The strip
    // is decoded the first time a frame is asked for and kept in its stored form (palette or one
    // bit per pixel, a quarter or less of the frames' size); each frame is cut when first asked
    // for, so a start holds only the frames it shows. Frames beyond the strip's area are white.
    TImageList(const QString &name, const QString &strip, int count, QSize frameSize,
               QObject *parent);

    QSize frameSize() const { return frameSize_; }
    int count() const { return count_; }
    // Frame i in Format_RGB32; a null image when i is outside 0..count() - 1.
    QImage frame(int i) const;

  private:
    QString stripName_;
    int count_;
    QSize frameSize_;
    mutable QImage strip_;               // null until the first frame is asked for
    mutable std::vector<QImage> frames_; // a null image for each frame not cut yet
};

// The data window (caption "データ管理フォーム", no border, 448 x 112, never shown). Children:
// TImageList "imlData0".."imlData9" and "imlMask0".."imlMask9", and the 32 x 32 icon picture, a
// QLabel "imgIcon".
class TfrmData : public QWidget {
    Q_OBJECT

  public:
    // owner: the main window that owns (and at the latest, deletes) the store.
    explicit TfrmData(QWidget *owner);
    ~TfrmData() override;

    // The program icon for the windows: the 32 x 32 picture of imgIcon, then 48 and 64 pixels.
    QIcon programIcon() const;
};

// The image store of the process while a main window exists; null before the common start and
// after FreeDataForm (or the store's deletion with its owner).
extern TfrmData *frmData;

// The common start of both main windows: creates the store owned by window, publishes it as
// frmData and makes its icon the application icon.
void CreateDataForm(QWidget *window);
// The counterpart in both windows' destruction handler: frees frmData if it exists.
void FreeDataForm();
