// The media module's entry point, looked up by name when the program first plays audio.
#include "media/qt_audio_player.h"

extern "C" Q_DECL_EXPORT AudioPlayer* tavrel_media_make_player() { return new QtAudioPlayer(); }
