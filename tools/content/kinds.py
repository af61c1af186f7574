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


def kind_of(label: str, answer: str, lexicon):
    """The answer's sense (a WordNet synset offset) of which a drawing named `label` shows a kind
    in its everyday meaning (a poodle is a dog, a teapot a pot, a lion a cat), or None. A drawing
    named by the word itself ("bow and arrow", "person bowing") says nothing of its sense: the
    list's link tells which sense it is."""
    answer = answer.lower()
    label = label.lower().replace("-", " ").partition(":")[0]
    words = re.findall(r"[a-z]+", label)
    head_words = [w for w in re.findall(r"[a-z]+", CONNECTORS.split(label)[0]) if w not in VARIANT_WORDS]
    if not head_words:
        return None
    head = head_words[-1]
    if head == answer or lexicon.stem(head) == lexicon.stem(answer):
        return None
    for name in (words, head_words, [head]):
        if lexicon.knows(name):
            return lexicon.sense_of(name, answer, first_only=True)
    return None


def named_by_word(label: str, answer: str, lexicon) -> bool:
    """Whether the drawing's name ends on the word itself: "cardboard box", "old key"."""
    label = label.lower().replace("-", " ").partition(":")[0]
    head_words = [w for w in re.findall(r"[a-z]+", CONNECTORS.split(label)[0]) if w not in VARIANT_WORDS]
    return bool(head_words) and (head_words[-1] == answer.lower()
                                 or lexicon.stem(head_words[-1]) == lexicon.stem(answer.lower()))


def word_sense(label: str, answer: str, lexicon):
    """The sense a literal picture shows: the one it is a kind of; the word's first sense when it
    is named by the word alone ("dog face", "dog"); else a sense of its own (a "potted plant" is
    no factory)."""
    kind = kind_of(label, answer, lexicon)
    if kind is not None:
        return kind
    name = label.lower().replace("-", " ").partition(":")[0]
    rest = [w for w in re.findall(r"[a-z]+", name) if w not in VARIANT_WORDS]
    if rest and all(w == answer.lower() or lexicon.stem(w) == lexicon.stem(answer.lower()) for w in rest):
        return lexicon.first_sense(answer.lower())
    return "literal:" + name
