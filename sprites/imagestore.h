#pragma once
// The image store: a data window that is never shown, holding the characters' image lists and
// the program icon. In: the strip pictures of resources/images (bundled in their stored form, see
// LoadPicture), four 54 x 86 frames per row. Out: frames found by list name ("imlData<n>",
// "imlMask<n>", n a character index, see sprites.h) and the application icon. Both main windows
// create it first in their creation handler (CreateDataForm) and free it in their destruction
// handler (FreeDataForm).

#include <QIcon>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

// One of the bundled pictures, resources/images/<name>.png in its stored form: the image over
// the program's mapped resource bytes, read-only (the first change to it makes a copy), in the
// format and colour table the PNG decodes to; a null image when it is missing or damaged.
// Nothing is decoded and no image format plugin is loaded.
QImage LoadPicture(const QString &name);

// A list of equally sized frames cut from one strip picture, frame i at column i % 4 and row i / 4.
class TImageList : public QObject {
    Q_OBJECT

  public:
    // count frames of frameSize, cut from the strip picture "<strip>" (LoadPicture). The
    // strip is mapped the first time a frame is asked for and kept in its stored form (palette or
    // one bit per pixel, a quarter or less of the frames' size); each frame is cut when first asked
    // for, so a start holds only the frames it shows. Frames beyond the strip's area are white.
    TImageList(const QString &name, const QString &strip, int count, QSize frameSize,
               QObject *parent);

    QSize frameSize() const { return m_frameSize; }
    int count() const { return m_count; }
    // Frame i in Format_RGB32; a null image when i is outside 0..count() - 1.
    QImage frame(int i) const;

  private:
    QString m_stripName;
    int m_count;
    QSize m_frameSize;
    mutable QImage m_strip;               // null until the first frame is asked for
    mutable std::vector<QImage> m_frames; // a null image for each frame not cut yet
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
