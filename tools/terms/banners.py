"""The words laid over the answer banners: a right answer, a wrong one and the kill streak.

They are shouted across a ribbon, so they are short and written as the banner shows them
(capitals where the script has them, the exclamation a language puts on it).
"""

TERMS = [
    ("BANNER_RIGHT_TEXT", "CORRECT!", "ACERTOU!", "RICHTIG!", "DOĞRU!", "¡CORRECTO!",
     "DOBRZE!", "HELYES!", "ΣΩΣΤΑ!", "정답!", "答对了！", "正解！"),
    ("BANNER_WRONG_TEXT", "WRONG!", "ERROU!", "FALSCH!", "YANLIŞ!", "¡FALLASTE!",
     "ŹLE!", "ROSSZ!", "ΛΑΘΟΣ!", "오답!", "答错了！", "不正解！"),
    ("BANNER_DOUBLE_KILL_TEXT", "DOUBLE KILL", "ABATE DUPLO", "DOPPELKILL", "ÇİFTE LEŞ",
     "¡DOBLE BAJA!", "PODWÓJNE ZABÓJSTWO", "DUPLA ÖLÉS", "ΔΙΠΛΟΣ ΦΟΝΟΣ", "더블 킬", "双杀！",
     "ダブルキル！"),
    ("BANNER_TRIPLE_KILL_TEXT", "TRIPLE KILL", "ABATE TRIPLO", "DREIFACHKILL", "ÜÇLÜ LEŞ",
     "¡TRIPLE BAJA!", "POTRÓJNE ZABÓJSTWO", "TRIPLA ÖLÉS", "ΤΡΙΠΛΟΣ ΦΟΝΟΣ", "트리플 킬",
     "三杀！", "トリプルキル！"),
    ("BANNER_QUADRA_KILL_TEXT", "QUADRA KILL", "ABATE QUÁDRUPLO", "VIERFACHKILL",
     "DÖRTLÜ LEŞ", "¡CUÁDRUPLE BAJA!", "POCZWÓRNE ZABÓJSTWO", "NÉGYES ÖLÉS",
     "ΤΕΤΡΑΠΛΟΣ ΦΟΝΟΣ", "쿼드라 킬", "四杀！", "クアドラキル！"),
    ("BANNER_PENTA_KILL_TEXT", "PENTA KILL", "ABATE QUÍNTUPLO", "FÜNFFACHKILL", "BEŞLİ LEŞ",
     "¡QUÍNTUPLE BAJA!", "PIĘCIOKROTNE ZABÓJSTWO", "ÖTÖS ÖLÉS", "ΠΕΝΤΑΠΛΟΣ ΦΟΝΟΣ",
     "펜타 킬", "五杀！", "ペンタキル！"),
    ("BANNER_HEXA_KILL_TEXT", "HEXA KILL", "ABATE SÊXTUPLO", "SECHSFACHKILL", "ALTILI LEŞ",
     "¡SÉXTUPLE BAJA!", "SZEŚCIOKROTNE ZABÓJSTWO", "HATOS ÖLÉS", "ΕΞΑΠΛΟΣ ΦΟΝΟΣ",
     "헥사 킬", "六杀！", "ヘキサキル！"),
]
