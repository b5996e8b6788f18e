#!/usr/bin/env python3
"""Writes the interface terms table resources/Localization/Terms.csv.

The table below is the source: one row a term, with its text in the four
interface languages. Run from the repository root:

    python3 tools/gen_terms.py           # rewrite the CSV
    python3 tools/gen_terms.py --check   # fail if the CSV differs from the table

The CSV is UTF-8, RFC 4180 quoting, LF line ends. Texts may carry numbered
placeholders ({0}, {1}) that the game fills in; every language of a row must
carry the same placeholders. Language names in the language list are written
in their own language in every column, as a language picker shows them.
"""

import csv
import io
import re
import sys
from pathlib import Path

OUT = Path("resources/Localization/Terms.csv")
HEADER = ["Term", "English (United States)", "Portuguese (Brazil)",
          "German (Germany)", "Turkish"]

# (term, English, Portuguese (Brazil), German, Turkish)
TERMS = [
    # Notifications and messages the game asks for by term.
    ("LOGGING", "Logging in...", "Entrando...", "Anmeldung läuft...",
     "Giriş yapılıyor..."),
    ("LOADING_TXT", "Loading...", "Carregando...", "Wird geladen...",
     "Yükleniyor..."),
    ("NAMEERROR_TEXT", "Your name must be at least 3 characters long.",
     "Seu nome precisa ter pelo menos 3 caracteres.",
     "Dein Name muss mindestens 3 Zeichen lang sein.",
     "Adın en az 3 karakter uzunluğunda olmalı."),
    ("SKIP_MSG_TEXT", "Level skipped! This champion will come back later.",
     "Nível pulado! Este campeão vai voltar mais tarde.",
     "Level übersprungen! Dieser Champion kommt später wieder.",
     "Seviye geçildi! Bu şampiyon daha sonra geri gelecek."),
    ("SKIP_UNLOCK_FIRST_TEXT", "Unlock a skill before you skip this level.",
     "Desbloqueie uma habilidade antes de pular este nível.",
     "Schalte erst eine Fähigkeit frei, bevor du dieses Level überspringst.",
     "Bu seviyeyi geçmeden önce bir yeteneğin kilidini aç."),
    ("ICONDESC_TEXT", "Pick an icon to show who you are. A new icon costs 10 IP.",
     "Escolha um ícone para mostrar quem você é. Um ícone novo custa 10 IP.",
     "Wähle ein Symbol, das dich zeigt. Ein neues Symbol kostet 10 IP.",
     "Seni temsil edecek bir simge seç. Yeni bir simge 10 IP."),
    ("KEYSDESC_TEXT", "Keys uncover skills in a game. Exchange your IP for keys here.",
     "Chaves revelam habilidades no jogo. Troque seu IP por chaves aqui.",
     "Schlüssel decken im Spiel Fähigkeiten auf. Tausche hier IP gegen Schlüssel.",
     "Anahtarlar oyunda yetenekleri açar. IP'ni burada anahtarla takas et."),
    ("BANNERSDESC_TEXT", "Banners decorate your profile. A new banner costs 50 IP.",
     "Banners decoram o seu perfil. Um banner novo custa 50 IP.",
     "Banner schmücken dein Profil. Ein neues Banner kostet 50 IP.",
     "Afişler profilini süsler. Yeni bir afiş 50 IP."),
    ("PROBANNERDESC_TEXT", "Choose the banner behind your profile. Owned banners are free to use.",
     "Escolha o banner do fundo do seu perfil. Banners comprados podem ser usados à vontade.",
     "Wähle das Banner für dein Profil. Gekaufte Banner kannst du jederzeit verwenden.",
     "Profilinin arkasındaki afişi seç. Sahip olduğun afişleri ücretsiz kullanabilirsin."),

    # Messages the game writes as plain English; their translations live here too.
    ("NOT_ENOUGH_IP_TEXT", "Not enough IP", "IP insuficiente", "Nicht genug IP",
     "Yeterli IP yok"),
    ("NOT_ENOUGH_KEYS_TEXT", "Not enough keys", "Chaves insuficientes",
     "Nicht genug Schlüssel", "Yeterli anahtar yok"),
    ("NAME_TOO_SHORT_TEXT", "Please write a name more than 3 letters",
     "Escreva um nome com mais de 3 letras",
     "Bitte gib einen Namen mit mehr als 3 Buchstaben ein",
     "Lütfen 3 harften uzun bir ad yaz"),
    ("IPDESC_TEXT", "IP is used to buy Keys/Icons/Banners/Unlock Ranks",
     "O IP é usado para comprar chaves, ícones e banners e para desbloquear ranks",
     "Mit IP kaufst du Schlüssel, Symbole und Banner und schaltest Ränge frei",
     "IP ile anahtar, simge ve afiş alınır, rütbelerin kilidi açılır"),
    ("IPBOOSTDESC_TEXT",
     "IP Boosters are used per game and they double (2x) the IP you gain per level",
     "Os impulsos de IP são usados por partida e dobram (2x) o IP que você ganha por nível",
     "IP-Booster gelten pro Spiel und verdoppeln (2x) die IP, die du pro Level erhältst",
     "IP güçlendiricileri oyun başına kullanılır ve seviye başına kazandığın IP'yi ikiye katlar (2x)"),
    ("RANKSDESC_TEXT",
     "Ranks are used to show your current level in the game , progressing in levels will unlock more ranks",
     "Os ranks mostram o seu nível atual no jogo; avançar nos níveis desbloqueia mais ranks",
     "Ränge zeigen deinen aktuellen Stand im Spiel; wer in den Levels vorankommt, schaltet weitere Ränge frei",
     "Rütbeler oyundaki seviyeni gösterir; seviyelerde ilerledikçe yeni rütbelerin kilidi açılır"),
    ("EXCHANGED_TEXT", "You've exchanged {0} for {1} IP",
     "Você trocou {1} IP por {0} chaves",
     "Du hast {1} IP gegen {0} Schlüssel getauscht",
     "{1} IP karşılığında {0} anahtar aldın"),
    ("ICON_PURCHASED_TEXT", "Successfully purchased the icon",
     "Ícone comprado com sucesso", "Symbol erfolgreich gekauft",
     "Simge başarıyla satın alındı"),
    ("BANNER_PURCHASED_TEXT", "Successfully purchased new banner",
     "Novo banner comprado com sucesso", "Neues Banner erfolgreich gekauft",
     "Yeni afiş başarıyla satın alındı"),
    ("BOOSTERS_LEFT_TEXT", "You still have {0} Boosters",
     "Você ainda tem {0} impulsos", "Du hast noch {0} Booster",
     "Hâlâ {0} güçlendiricin var"),
    ("BOOSTERS_SPENT_TEXT", "You've spent all boosters, you don't have any booster",
     "Você usou todos os impulsos e não tem mais nenhum",
     "Du hast alle Booster verbraucht und hast keine mehr",
     "Tüm güçlendiricilerini kullandın, hiç güçlendiricin kalmadı"),
    ("REWARD_IP_TEXT", "You have received {0} IP, have fun!",
     "Você recebeu {0} IP, divirta-se!", "Du hast {0} IP erhalten, viel Spaß!",
     "{0} IP kazandın, iyi eğlenceler!"),
    ("REWARD_KEYS_TEXT", "You have received {0} keys, have fun!",
     "Você recebeu {0} chaves, divirta-se!",
     "Du hast {0} Schlüssel erhalten, viel Spaß!",
     "{0} anahtar kazandın, iyi eğlenceler!"),
    ("REWARD_FACEBOOK_TEXT", "You've been rewarded with {0} keys for liking our Facebook page.",
     "Você ganhou {0} chaves por curtir nossa página no Facebook.",
     "Du hast {0} Schlüssel erhalten, weil dir unsere Facebook-Seite gefällt.",
     "Facebook sayfamızı beğendiğin için {0} anahtar kazandın."),
    ("EVENT_ID_TEXT", "Your Event ID is: {0}", "Seu ID do evento: {0}",
     "Deine Event-ID: {0}", "Etkinlik kimliğin: {0}"),

    # The saved game: what became of it, told in a band over whatever screen is up.
    ("SAVE_MOVED_ASIDE_TEXT",
     "Your saved game could not be read. It was kept as {0} and a new game started.",
     "Não foi possível ler o seu jogo salvo. Ele foi guardado como {0} e um novo jogo começou.",
     "Dein Spielstand konnte nicht gelesen werden. Er wurde als {0} aufbewahrt, und ein neues Spiel hat begonnen.",
     "Kayıtlı oyunun okunamadı. {0} adıyla saklandı ve yeni bir oyun başladı."),
    ("SAVE_NOT_OPENED_TEXT",
     "Your saved game could not be opened. It was left as it is, and this game cannot be saved.",
     "Não foi possível abrir o seu jogo salvo. Ele ficou como estava, e este jogo não pode ser salvo.",
     "Dein Spielstand konnte nicht geöffnet werden. Er bleibt unverändert, und dieses Spiel kann nicht gespeichert werden.",
     "Kayıtlı oyunun açılamadı. Olduğu gibi bırakıldı ve bu oyun kaydedilemiyor."),
    ("SAVE_READ_ONLY_TEXT",
     "Your progress cannot be saved: your saved game is read-only. Play on; the game keeps trying.",
     "Seu progresso não pode ser salvo: o seu jogo salvo é somente leitura. Continue jogando; o jogo segue tentando.",
     "Dein Fortschritt kann nicht gespeichert werden: Dein Spielstand ist schreibgeschützt. Spiel ruhig weiter; das Spiel versucht es weiter.",
     "İlerlemen kaydedilemiyor: kayıtlı oyunun salt okunur. Oynamaya devam et; oyun denemeyi sürdürüyor."),
    ("SAVE_DISK_FULL_TEXT",
     "Your progress cannot be saved: the disk is full. Free up some space; the game keeps trying.",
     "Seu progresso não pode ser salvo: o disco está cheio. Libere algum espaço; o jogo segue tentando.",
     "Dein Fortschritt kann nicht gespeichert werden: Der Speicher ist voll. Schaffe etwas Platz; das Spiel versucht es weiter.",
     "İlerlemen kaydedilemiyor: disk dolu. Biraz yer aç; oyun denemeyi sürdürüyor."),
    ("SAVE_FAILED_TEXT",
     "Your progress cannot be saved right now. The game keeps trying.",
     "Seu progresso não pode ser salvo agora. O jogo segue tentando.",
     "Dein Fortschritt kann gerade nicht gespeichert werden. Das Spiel versucht es weiter.",
     "İlerlemen şu anda kaydedilemiyor. Oyun denemeyi sürdürüyor."),
    ("SAVE_WORKS_AGAIN_TEXT", "Your progress is being saved again.",
     "Seu progresso voltou a ser salvo.", "Dein Fortschritt wird wieder gespeichert.",
     "İlerlemen yeniden kaydediliyor."),
    ("SAVE_LOST_AT_CLOSING_TEXT",
     "Your latest progress could not be saved. The game is closing.",
     "Não foi possível salvar o seu progresso mais recente. O jogo está fechando.",
     "Dein letzter Fortschritt konnte nicht gespeichert werden. Das Spiel wird beendet.",
     "Son ilerlemen kaydedilemedi. Oyun kapanıyor."),

    # Buttons.
    ("PLAY_TEXT", "Play", "Jogar", "Spielen", "Oyna"),
    ("SHOP_TEXT", "Shop", "Loja", "Shop", "Mağaza"),
    ("SKIP_TEXT", "Skip", "Pular", "Überspringen", "Geç"),
    ("DONE_TEXT", "Done", "Pronto", "Fertig", "Tamam"),
    ("CLEAR_TEXT", "Clear", "Limpar", "Löschen", "Temizle"),
    ("BACK_TEXT", "Back", "Voltar", "Zurück", "Geri"),
    ("CLOSE_TEXT", "Close", "Fechar", "Schließen", "Kapat"),
    ("ACCEPT_TEXT", "Accept", "Aceitar", "Annehmen", "Kabul et"),
    ("CANCEL_TEXT", "Cancel", "Cancelar", "Abbrechen", "İptal"),
    ("OK_TEXT", "OK", "OK", "OK", "Tamam"),
    ("CONFIRM_TEXT", "Confirm", "Confirmar", "Bestätigen", "Onayla"),
    ("CONTINUE_TEXT", "Continue", "Continuar", "Weiter", "Devam"),
    ("COLLECT_TEXT", "Collect", "Coletar", "Einsammeln", "Topla"),
    ("BUY_TEXT", "Buy", "Comprar", "Kaufen", "Satın al"),
    ("SELECT_TEXT", "Select", "Selecionar", "Auswählen", "Seç"),
    ("EXCHANGE_TEXT", "Exchange", "Trocar", "Tauschen", "Takas et"),
    ("UNLOCK_TEXT", "Unlock", "Desbloquear", "Freischalten", "Kilidi aç"),
    ("UNLOCK_RANDOM_TEXT", "Unlock Random", "Desbloquear aleatório",
     "Zufällig freischalten", "Rastgele aç"),
    ("SETTINGS_TEXT", "Settings", "Configurações", "Einstellungen", "Ayarlar"),
    ("CREDITS_TEXT", "Credits", "Créditos", "Mitwirkende", "Yapımcılar"),
    ("PROFILE_TEXT", "Profile", "Perfil", "Profil", "Profil"),
    ("LANGUAGE_TEXT", "Language", "Idioma", "Sprache", "Dil"),
    ("SOUND_TEXT", "Sound", "Som", "Ton", "Ses"),
    ("SOUND_ON_TEXT", "On", "Ligado", "An", "Açık"),
    ("SOUND_OFF_TEXT", "Off", "Desligado", "Aus", "Kapalı"),
    ("EXIT_TEXT", "Exit", "Sair", "Beenden", "Çıkış"),
    ("ABOUT_TEXT", "About", "Sobre", "Über", "Hakkında"),
    ("RESTART_TEXT", "Restart", "Recomeçar", "Neu starten", "Yeniden başlat"),
    ("MORE_GAMES_TEXT", "More games", "Mais jogos", "Weitere Spiele", "Diğer oyunlar"),
    # The single-screen game, reached from the main menu.
    ("CLASSIC_TEXT", "Classic", "Clássico", "Klassisch", "Klasik"),
    ("GET_IT_TEXT", "Get it", "Baixar", "Holen", "İndir"),

    # Balances and counters.
    ("IP_TEXT", "IP", "IP", "IP", "IP"),
    ("KEYS_TEXT", "Keys", "Chaves", "Schlüssel", "Anahtarlar"),
    ("BOOSTERS_TEXT", "Boosters", "Impulsos", "Booster", "Güçlendiriciler"),
    ("MMR_TEXT", "MMR", "MMR", "MMR", "MMR"),
    ("LEVEL_TEXT", "Level", "Nível", "Level", "Seviye"),
    ("BALANCE_TEXT", "Balance", "Saldo", "Guthaben", "Bakiye"),
    ("SECONDS_TEXT", "Seconds", "Segundos", "Sekunden", "Saniye"),
    ("PRICE_TEXT", "Price", "Preço", "Preis", "Fiyat"),
    ("OWNED_TEXT", "Owned", "Adquirido", "Im Besitz", "Sahipsin"),
    ("SELECTED_TEXT", "Selected", "Selecionado", "Ausgewählt", "Seçili"),
    ("FREE_TEXT", "Free", "Grátis", "Gratis", "Ücretsiz"),
    ("BOOSTER_ACTIVE_TEXT", "IP booster active", "Impulso de IP ativo",
     "IP-Booster aktiv", "IP güçlendirici etkin"),

    # Registration.
    ("WELCOME_TEXT", "Welcome to Unveil!", "Boas-vindas ao Unveil!",
     "Willkommen bei Unveil!", "Unveil'e hoş geldin!"),
    ("ENTER_NAME_TEXT", "What should we call you?", "Como devemos chamar você?",
     "Wie sollen wir dich nennen?", "Sana nasıl seslenelim?"),
    ("NAME_HINT_TEXT", "Your name", "Seu nome", "Dein Name", "Adın"),
    ("CHOOSE_ICON_TEXT", "Choose your icon", "Escolha seu ícone",
     "Wähle dein Symbol", "Simgeni seç"),
    ("CHOOSE_LANGUAGE_TEXT", "Choose your language", "Escolha seu idioma",
     "Wähle deine Sprache", "Dilini seç"),
    ("LANG_ENGLISH_TEXT", "English", "English", "English", "English"),
    ("LANG_PORTUGUESE_TEXT", "Português (Brasil)", "Português (Brasil)",
     "Português (Brasil)", "Português (Brasil)"),
    ("LANG_GERMAN_TEXT", "Deutsch", "Deutsch", "Deutsch", "Deutsch"),
    ("LANG_TURKISH_TEXT", "Türkçe", "Türkçe", "Türkçe", "Türkçe"),

    # Main menu, settings and about.
    ("GAME_TITLE_TEXT", "Unveil", "Unveil", "Unveil", "Unveil"),
    ("MAIN_MENU_TEXT", "Main menu", "Menu principal", "Hauptmenü", "Ana menü"),
    ("SETTINGS_TITLE_TEXT", "Settings", "Configurações", "Einstellungen", "Ayarlar"),
    ("CREDITS_TITLE_TEXT", "Made with love by a small studio",
     "Feito com carinho por um pequeno estúdio",
     "Mit Liebe gemacht von einem kleinen Studio",
     "Küçük bir stüdyo tarafından sevgiyle yapıldı"),
    ("ABOUT_TITLE_TEXT", "About Unveil", "Sobre o Unveil", "Über Unveil",
     "Unveil hakkında"),
    ("VERSION_TEXT", "Version {0}", "Versão {0}", "Version {0}", "Sürüm {0}"),
    ("RESTART_GAME_TEXT",
     "Start all levels again from the first one. Your IP, keys, icons and banners stay yours.",
     "Recomece todos os níveis desde o primeiro. Seu IP, chaves, ícones e banners continuam seus.",
     "Alle Level noch einmal von vorn spielen. Deine IP, Schlüssel, Symbole und Banner bleiben dir.",
     "Tüm seviyelere baştan başla. IP'n, anahtarların, simgelerin ve afişlerin sende kalır."),
    ("SIBLING_GAME_TITLE_TEXT", "Try our other game", "Conheça nosso outro jogo",
     "Probier unser anderes Spiel", "Diğer oyunumuzu dene"),
    ("SIBLING_GAME_TEXT", "Another adventure from our studio is waiting on Google Play.",
     "Outra aventura do nosso estúdio está esperando por você no Google Play.",
     "Ein weiteres Abenteuer unseres Studios wartet bei Google Play auf dich.",
     "Stüdyomuzun bir başka macerası Google Play'de seni bekliyor."),

    # Exchange window and its tabs.
    ("EXCHANGE_TITLE_TEXT", "Exchange", "Troca", "Tausch", "Takas"),
    ("ICONS_TAB_TEXT", "Icons", "Ícones", "Symbole", "Simgeler"),
    ("KEYS_TAB_TEXT", "Keys", "Chaves", "Schlüssel", "Anahtarlar"),
    ("IP_TAB_TEXT", "IP", "IP", "IP", "IP"),
    ("BANNERS_TAB_TEXT", "Banners", "Banners", "Banner", "Afişler"),
    ("IPBOOST_TAB_TEXT", "IP Boosters", "Impulsos de IP", "IP-Booster",
     "IP güçlendiricileri"),
    ("RANKS_TAB_TEXT", "Ranks", "Ranks", "Ränge", "Rütbeler"),
    ("PAGE_TEXT", "Page {0}", "Página {0}", "Seite {0}", "Sayfa {0}"),
    ("KEYS_OFFER_TEXT", "{0} keys for {1} IP", "{0} chaves por {1} IP",
     "{0} Schlüssel für {1} IP", "{1} IP'ye {0} anahtar"),
    ("BOOSTER_OFFER_TEXT", "{0} IP boosters for {1} MMR",
     "{0} impulsos de IP por {1} MMR", "{0} IP-Booster für {1} MMR",
     "{1} MMR'ye {0} IP güçlendirici"),
    ("RANK_1_TEXT", "Wanderer", "Andarilho", "Wanderer", "Gezgin"),
    ("RANK_2_TEXT", "Seeker", "Buscador", "Sucher", "Arayıcı"),
    ("RANK_3_TEXT", "Adept", "Adepto", "Adept", "Çırak"),
    ("RANK_4_TEXT", "Hero", "Herói", "Held", "Kahraman"),
    ("RANK_5_TEXT", "Legend", "Lenda", "Legende", "Efsane"),
    ("RANK_6_TEXT", "Myth", "Mito", "Mythos", "Mit"),

    # Profile.
    ("PROFILE_TITLE_TEXT", "Profile", "Perfil", "Profil", "Profil"),
    ("RANK_TEXT", "Rank", "Rank", "Rang", "Rütbe"),
    ("RIGHT_ANSWERS_TEXT", "Right answers", "Acertos", "Richtige Antworten",
     "Doğru cevaplar"),
    ("WRONG_ANSWERS_TEXT", "Wrong answers", "Erros", "Falsche Antworten",
     "Yanlış cevaplar"),
    ("CURRENT_LEVEL_TEXT", "Current level", "Nível atual", "Aktuelles Level",
     "Mevcut seviye"),
    ("KEYS_USED_TEXT", "Keys used", "Chaves usadas", "Verwendete Schlüssel",
     "Kullanılan anahtarlar"),
    ("IP_SPENT_TEXT", "IP spent", "IP gasto", "Ausgegebene IP", "Harcanan IP"),
    ("CHAMPION_MODE_TEXT", "Champions", "Campeões", "Champions", "Şampiyonlar"),
    ("SKINS_MODE_TEXT", "Skins", "Visuais", "Skins", "Kostümler"),
    ("ITEMS_MODE_TEXT", "Items", "Itens", "Gegenstände", "Eşyalar"),
    ("CHANGE_BANNER_TEXT", "Change banner", "Trocar banner", "Banner ändern",
     "Afişi değiştir"),
    ("COMING_SOON_TEXT", "Coming soon", "Em breve", "Demnächst", "Çok yakında"),

    # Game screens.
    ("GUESS_TITLE_TEXT", "Who is this champion?", "Quem é este campeão?",
     "Wer ist dieser Champion?", "Bu şampiyon kim?"),
    ("ANSWER_HINT_TEXT", "Type the champion's name", "Digite o nome do campeão",
     "Gib den Namen des Champions ein", "Şampiyonun adını yaz"),
    ("TUTORIAL_UNLOCK_TEXT", "Tap a cover to reveal a skill for 1 key",
     "Toque em uma capa para revelar uma habilidade por 1 chave",
     "Tippe auf eine Abdeckung, um für 1 Schlüssel eine Fähigkeit aufzudecken",
     "1 anahtar karşılığında bir yeteneği görmek için bir kapağa dokun"),
    ("BOX_RECEIVED_TEXT", "You have received {0} IP, Have fun.",
     "Você recebeu {0} IP, divirta-se.", "Du hast {0} IP erhalten, viel Spaß.",
     "{0} IP kazandın, iyi eğlenceler."),
    ("SOCIAL_RECEIVED_TEXT", "You have received {0} Keys, Have fun.",
     "Você recebeu {0} chaves, divirta-se.", "Du hast {0} Schlüssel erhalten, viel Spaß.",
     "{0} anahtar kazandın, iyi eğlenceler."),
    ("NO_PICTURE_TEXT", "This level's picture cannot be shown, so its covers are not sold.",
     "A imagem deste nível não pode ser exibida, então as capas dele não estão à venda.",
     "Das Bild dieses Levels kann nicht angezeigt werden, daher werden seine Abdeckungen nicht verkauft.",
     "Bu seviyenin resmi gösterilemiyor, bu yüzden kapakları satılmıyor."),
    ("NO_MORE_KEYS_TITLE_TEXT", "Out of keys", "Sem chaves", "Keine Schlüssel mehr",
     "Anahtarın kalmadı"),
    ("NO_MORE_KEYS_TEXT", "You have no keys left. Exchange IP for keys in the shop.",
     "Suas chaves acabaram. Troque IP por chaves na loja.",
     "Du hast keine Schlüssel mehr. Tausche im Shop IP gegen Schlüssel.",
     "Hiç anahtarın kalmadı. Mağazada IP'ni anahtarla takas et."),
    ("GAME_FINISHED_TITLE_TEXT", "Well done!", "Muito bem!", "Gut gemacht!",
     "Harika!"),
    ("GAME_FINISHED_TEXT", "You have named every champion. New champions are on their way!",
     "Você acertou todos os campeões. Novos campeões estão a caminho!",
     "Du hast jeden Champion erkannt. Neue Champions sind unterwegs!",
     "Tüm şampiyonları bildin. Yeni şampiyonlar yolda!"),
    ("RIGHT_ANSWER_TEXT", "Right answer!", "Resposta certa!", "Richtig!",
     "Doğru cevap!"),
    ("WRONG_ANSWER_TEXT", "Wrong answer", "Resposta errada", "Leider falsch",
     "Yanlış cevap"),
    ("DOUBLE_KILL_TEXT", "Double kill", "Abate duplo", "Doppelkill", "Çifte leş"),
    ("TRIPLE_KILL_TEXT", "Triple kill", "Abate triplo", "Dreifachkill", "Üçlü leş"),
    ("QUADRA_KILL_TEXT", "Quadra kill", "Abate quádruplo", "Vierfachkill",
     "Dörtlü leş"),
    ("PENTA_KILL_TEXT", "Penta kill", "Abate quíntuplo", "Fünffachkill",
     "Beşli leş"),
    ("HEXA_KILL_TEXT", "Hexa kill", "Abate sêxtuplo", "Sechsfachkill",
     "Altılı leş"),
    ("SHUT_DOWN_TEXT", "Shut down", "Sequência encerrada", "Serie beendet",
     "Seri bitti"),

    # Boot screen.
    ("BOOT_TAGLINE_TEXT", "Name the legend behind the skills",
     "Descubra a lenda por trás das habilidades",
     "Erkenne die Legende hinter den Fähigkeiten",
     "Yeteneklerin ardındaki efsaneyi bil"),

    # Single-screen game: onboarding, menu and timed deal.
    ("ONBOARDING_TEXT", "Name the champion from its four skills. Keys uncover more skills.",
     "Descubra o campeão pelas suas quatro habilidades. Chaves revelam mais habilidades.",
     "Erkenne den Champion an seinen vier Fähigkeiten. Schlüssel decken weitere auf.",
     "Şampiyonu dört yeteneğinden bil. Anahtarlar daha fazla yetenek açar."),
    ("OR_PICK_ICON_TEXT", "or pick an icon", "ou escolha um ícone",
     "oder wähle ein Symbol", "ya da bir simge seç"),
    ("DEAL_TITLE_TEXT", "Limited offer", "Oferta limitada", "Begrenztes Angebot",
     "Sınırlı teklif"),
    ("DEAL_TEXT", "Trade IP for keys before the time runs out!",
     "Troque IP por chaves antes que o tempo acabe!",
     "Tausche IP gegen Schlüssel, bevor die Zeit abläuft!",
     "Süre dolmadan IP'ni anahtarla takas et!"),
    ("TIME_LEFT_TEXT", "Time left", "Tempo restante", "Verbleibende Zeit",
     "Kalan süre"),

    # Events and social rewards.
    ("REWARD_BOX_TEXT", "Reward box", "Caixa de recompensa", "Belohnungskiste",
     "Ödül kutusu"),
    ("SPECIAL_REWARD_TEXT", "Special reward", "Recompensa especial",
     "Sonderbelohnung", "Özel ödül"),
    ("LIKE_FACEBOOK_TEXT", "Like us on Facebook", "Curta nossa página no Facebook",
     "Like uns auf Facebook", "Bizi Facebook'ta beğen"),
    ("FOLLOW_TWITCH_TEXT", "Follow us on Twitch", "Siga-nos na Twitch",
     "Folge uns auf Twitch", "Bizi Twitch'te takip et"),
    ("FOLLOW_TWITTER_TEXT", "Follow us on Twitter", "Siga-nos no Twitter",
     "Folge uns auf Twitter", "Bizi Twitter'da takip et"),
    ("YOUTUBE_TEXT", "Watch us on YouTube", "Assista no YouTube",
     "Schau uns auf YouTube", "Bizi YouTube'da izle"),
    ("JOIN_GROUP_TEXT", "Join our group", "Entre no nosso grupo",
     "Tritt unserer Gruppe bei", "Grubumuza katıl"),
    ("SUPPORT_US_TEXT", "Support us", "Apoie-nos", "Unterstütze uns", "Bize destek ol"),
    ("THANK_YOU_TEXT", "Thank you!", "Obrigado!", "Danke!", "Teşekkürler!"),
    ("SOCIAL_REWARD_TEXT", "Collect your {0} keys", "Colete suas {0} chaves",
     "Hol dir deine {0} Schlüssel", "{0} anahtarını topla"),
]

TERM_NAME = re.compile(r"^[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)*$")
PLACEHOLDER = re.compile(r"\{(\d+)\}")
# Terms the game names without the usual _TEXT/_TXT ending.
LEGACY_NAMES = {"LOGGING"}


def validate(rows):
    problems = []
    seen = set()
    for row in rows:
        term = row[0]
        if len(row) != len(HEADER):
            problems.append(f"{term}: {len(row)} columns")
            continue
        if term in seen:
            problems.append(f"{term}: defined twice")
        seen.add(term)
        if not TERM_NAME.match(term):
            problems.append(f"{term}: not upper snake case")
        if term not in LEGACY_NAMES and not term.endswith(("_TEXT", "_TXT")):
            problems.append(f"{term}: must end in _TEXT or _TXT")
        texts = row[1:]
        marks = {tuple(sorted(PLACEHOLDER.findall(t))) for t in texts}
        if len(marks) != 1:
            problems.append(f"{term}: placeholders differ between languages")
        for lang, text in zip(HEADER[1:], texts):
            if not text or text != text.strip() or "\n" in text:
                problems.append(f"{term}: empty or padded text for {lang}")
    return problems


def render(rows):
    buf = io.StringIO()
    writer = csv.writer(buf, lineterminator="\n", quoting=csv.QUOTE_MINIMAL)
    writer.writerow(HEADER)
    writer.writerows(rows)
    return buf.getvalue().encode("utf-8")


def main(argv):
    problems = validate(TERMS)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    data = render(TERMS)
    if "--check" in argv:
        if not OUT.exists() or OUT.read_bytes() != data:
            print(f"{OUT} is out of date; run tools/gen_terms.py", file=sys.stderr)
            return 1
        return 0
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_bytes(data)
    print(f"{OUT}: {len(TERMS)} terms")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
