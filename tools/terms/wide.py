"""The interface terms of the desktop window: the sound behind other windows."""

TERMS = [
    # The settings' toggle: whether music and sounds go on while the window is minimised or
    # another window has the focus.
    ("BACKGROUND_SOUND_ON_TEXT", "Sound in background: On", "Som em segundo plano: ligado",
     "Ton im Hintergrund: an", "Arka planda ses: açık", "Sonido en segundo plano: sí",
     "Dźwięk w tle: wł.", "Hang a háttérben: be", "Ήχος στο παρασκήνιο: ναι",
     "백그라운드 소리: 켜짐", "后台声音：开", "バックグラウンドの音：オン"),
    ("BACKGROUND_SOUND_OFF_TEXT", "Sound in background: Off", "Som em segundo plano: desligado",
     "Ton im Hintergrund: aus", "Arka planda ses: kapalı", "Sonido en segundo plano: no",
     "Dźwięk w tle: wył.", "Hang a háttérben: ki", "Ήχος στο παρασκήνιο: όχι",
     "백그라운드 소리: 꺼짐", "后台声音：关", "バックグラウンドの音：オフ"),
]

UNSURE = {
    "BACKGROUND_SOUND_ON_TEXT": ["pl", "hu", "el"],
    "BACKGROUND_SOUND_OFF_TEXT": ["pl", "hu", "el"],
}
