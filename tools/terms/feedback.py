"""The lines that say who the champion was once a level is solved or skipped."""

TERMS = [
    # {0} is the champion's name as the question line holds it for the interface language.
    ("CHAMPION_RIGHT_TEXT", "Yes, it's {0}!", "Isso, é {0}!", "Genau, das ist {0}!",
     "Evet, bu {0}!", "¡Sí, es {0}!", "Tak, to {0}!", "Igen, ez {0}!",
     "Ναι, είναι: {0}!", "맞아요, {0}!", "没错，是{0}！", "正解、{0}！"),
    ("CHAMPION_SKIPPED_TEXT", "It was {0}", "Era {0}", "Das war {0}",
     "Cevap: {0}", "Era {0}", "Odpowiedź: {0}", "Ez {0} volt",
     "Ήταν: {0}", "정답은 {0}", "答案是{0}", "正解は{0}"),
]
