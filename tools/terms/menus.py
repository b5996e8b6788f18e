"""The terms of the restart question and the profile's gallery."""

TERMS = [
    # The question the about window's Restart asks before it wipes the levels.
    ("RESTART_CONFIRM_TITLE_TEXT", "Start over?", "Recomeçar?", "Neu anfangen?",
     "Baştan başla?", "¿Empezar de nuevo?", "Zacząć od nowa?", "Újrakezded?",
     "Από την αρχή;", "처음부터 다시 할까요?", "要重新开始吗？", "最初からやり直しますか？"),
    ("RESTART_CONFIRM_TEXT",
     "Your levels start again from the first. Your IP, keys, icons and banners stay.",
     "Seus níveis voltam ao primeiro. Seu IP, chaves, ícones e banners ficam.",
     "Deine Level beginnen wieder beim ersten. IP, Schlüssel, Symbole und Banner bleiben.",
     "Seviyelerin baştan başlar. IP'n, anahtarların, simgelerin ve afişlerin kalır.",
     "Tus niveles vuelven al primero. Tu IP, llaves, iconos y banners se quedan.",
     "Poziomy zaczną się od pierwszego. IP, klucze, ikony i banery zostają.",
     "A pályák elölről kezdődnek. Az IP-d, kulcsaid, ikonjaid és szalagjaid megmaradnak.",
     "Τα επίπεδα ξεκινούν από την αρχή. Τα IP, τα κλειδιά, τα εικονίδια και τα λάβαρα μένουν.",
     "레벨이 처음부터 다시 시작돼요. IP, 열쇠, 아이콘, 배너는 그대로예요.",
     "关卡将从第一关重新开始。你的 IP、钥匙、头像和横幅都会保留。",
     "レベルは最初からになります。IP、カギ、アイコン、バナーはそのままです。"),
    # The gallery's titles: the champions named, the icons and the banners owned.
    ("GALLERY_CHAMPIONS_TEXT", "Champions", "Campeões", "Champions", "Şampiyonlar",
     "Campeones", "Bohaterowie", "Bajnokok", "Πρωταθλητές", "챔피언", "英雄", "チャンピオン"),
    ("GALLERY_SKINS_TEXT", "Your icons", "Seus ícones", "Deine Symbole", "Simgelerin",
     "Tus iconos", "Twoje ikony", "Ikonjaid", "Τα εικονίδιά σου", "내 아이콘", "我的头像",
     "あなたのアイコン"),
    ("GALLERY_ITEMS_TEXT", "Your banners", "Seus banners", "Deine Banner", "Afişlerin",
     "Tus banners", "Twoje banery", "Szalagjaid", "Τα λάβαρά σου", "내 배너", "我的横幅",
     "あなたのバナー"),
]
