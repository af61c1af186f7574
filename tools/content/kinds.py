"""What a drawing shows, as far as words tell: its family (the same drawing in another colour,
gender or direction) and whether it is a kind of one of the answer's senses (a poodle is a dog)."""

import re

COLOUR_WORDS = set("red orange yellow green blue purple brown black white pink grey gray".split())
# Words that tell variants of one thing apart: a dog and a dog's face, a bus and an oncoming bus.
VARIANT_WORDS = COLOUR_WORDS | set(
    "light dark medium large small man woman person men women people face oncoming facing left right"
    " new full waxing waning crescent gibbous quarter".split()
)
CONNECTORS = re.compile(r" (of|with|in|on|behind|without|over|under|at|for|and|showing|from) ")
ANY_SENSE = "*"  # a kind named after the answer that WordNet does not know: it may be any sense


def family(label: str) -> str:
    """One key for the variants of one drawing: "man firefighter" and "woman firefighter"."""
    label = label.split(":")[0].lower()
    words = [w for w in re.findall(r"[a-z]+", label) if w not in VARIANT_WORDS]
    return " ".join(words) or label


def sense_of(label: str, answer: str, lexicon):
    """The answer's sense (a WordNet synset offset, or ANY_SENSE) that a drawing named `label` shows
    as such, or None when it shows another thing that only carries the word (a bell pepper for
    BELL, a teddy bear for BEAR)."""
    answer = answer.lower()
    label, _, trait = label.lower().replace("-", " ").partition(":")
    if answer in re.findall(r"[a-z]+", trait) or lexicon.stem(answer) in re.findall(r"[a-z]+", trait):
        return lexicon.first_sense(answer)  # "man: bald": the trait is the thing shown
    words = re.findall(r"[a-z]+", label)
    head_words = [w for w in re.findall(r"[a-z]+", CONNECTORS.split(label)[0]) if w not in VARIANT_WORDS]
    if not head_words:
        return None
    head = head_words[-1]
    same = head == answer or lexicon.stem(head) == lexicon.stem(answer)
    if same and len(head_words) == 1:
        return lexicon.first_sense(answer)  # the thing itself, in a colour, phase or pose
    if len(words) > 1 and lexicon.knows(words):
        return lexicon.sense_of(words, answer)
    if len(head_words) > 1 and lexicon.knows(head_words):
        return lexicon.sense_of(head_words, answer)
    if not same and lexicon.knows([head]):
        return lexicon.sense_of([head], answer)  # a poodle, a lion, a beetle
    if same or (len(head) > len(answer) + 2 and head.endswith(answer)):
        return ANY_SENSE
    return None
