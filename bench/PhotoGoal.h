#pragma once

namespace kelmaro::bench {

// The photograph goal (`kelmaro_screen_goals 8`): a 12-megapixel JPEG opened in the image viewer,
// turned and saved, against QImageReader, QImage and QImageWriter doing the same to the same
// file; and the longest event-loop stall meanwhile.
void goalPhoto();

}  // namespace kelmaro::bench
