#pragma once
// The texts the media player shows the user: its buttons' tool tips and the
// reasons a file does not open. %s stands first for the file's name.

inline const char* const kMediaButtonHints[] = {
    "Воспроизвести", "Пауза",      "Стоп",   "В конец", "В начало",
    "Шаг вперед",    "Шаг назад", "Запись", "Извлечь",
};

inline const char* const kMediaNoFileName = "Не задано имя мультимедийного файла";
inline const char* const kMediaFileMissing = "Мультимедийный файл \"%s\" не найден";
inline const char* const kMediaUnknownExtension =
    "Не удается открыть \"%s\": нет мультимедийного устройства для файлов с расширением \"%s\" "
    "(открываются файлы .wav, .mid, .midi и .avi)";
inline const char* const kMediaNoBackEnd =
    "Не удается открыть \"%s\": не установлен модуль мультимедиа Qt для GStreamer (пакет libqt6multimedia6)";
// %s: the file, then the loader's words.
inline const char* const kMediaNoBackEndModule =
    "Не удается открыть \"%s\": не загружается модуль воспроизведения мультимедиа (%s)";
inline const char* const kMediaNoSynthesiser =
    "Не удается воспроизвести \"%s\": не установлен синтезатор MIDI (модуль fluidsynth для GStreamer, пакет "
    "gstreamer1.0-plugins-bad)";
// %s: the file, then the folders looked in.
inline const char* const kMediaNoSoundFont =
    "Не удается воспроизвести \"%s\": не установлен звуковой шрифт General MIDI для синтезатора (например, пакет "
    "timgm6mb-soundfont); шрифт ищется в папках %s";
// %s: the file, then the video's FourCC.
inline const char* const kMediaNoVideoDecoder =
    "Не удается показать видео \"%s\": нет декодера для сжатия видео с кодом FourCC \"%s\" (установите пакет "
    "gstreamer1.0-libav или модуль GStreamer с этим декодером)";
inline const char* const kMediaNoDecoder =
    "Не удается открыть \"%s\": нет декодера для содержимого файла (установите пакеты gstreamer1.0-plugins-good "
    "и gstreamer1.0-libav)";
// %s: the file, then what the back end said in parentheses, if anything.
inline const char* const kMediaDamaged = "Не удается открыть \"%s\": файл поврежден или не является файлом своего типа%s";
