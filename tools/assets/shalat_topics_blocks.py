"""The blocks of the prayer guide's written content (shalat_topics_a.py, shalat_topics_b.py).

Blocks: H heading, P paragraph, L list (items as (en, id, ar) triples), A Arabic written here,
Q a Qur'an passage (text and translations copied from assets/quran/), D a du'a or dhikr copied from
Hisn al-Muslim (chapter and item numbers of hisn.json; `words` keeps part of the item), C the
source references as the citation chip reads them. Where the schools differ, the text says so
briefly. Every Arabic block carries a transliteration.
"""


def T(en, id=None, ar=None):
    out = {"en": en}
    if id:
        out["id"] = id
    if ar:
        out["ar"] = ar
    return out


def H(en, id, ar):
    return {"type": "heading", "heading": T(en, id, ar)}


def P(en, id, ar):
    return {"type": "text", "text": T(en, id, ar)}


def L(items, numbered=False):
    return {"type": "list", "numbered": numbered, "items": [T(*i) for i in items]}


def A(arabic, transliteration, en, id, ar=None, count=None):
    out = {"type": "arabic", "arabic": arabic, "transliteration": transliteration, "translation": T(en, id, ar)}
    if count:
        out["countLabel"] = count
    return out


def Q(ref, transliteration, note_ar, count=None):
    out = {"type": "quran", "ref": ref, "transliteration": transliteration, "note_ar": note_ar}
    if count:
        out["count"] = count
    return out


def D(chapter, item, transliteration, en, id, ar=None, words=None, count=None):
    out = {"type": "hisn", "chapter": chapter, "item": item, "transliteration": transliteration,
           "translation": T(en, id, ar)}
    if words:
        out["words"] = words
    if count:
        out["count"] = count
    return out


def C(reference):
    return {"type": "citation", "reference": reference}


def topic(id, category, icon, title, subtitle, blocks):
    return {"id": id, "category": category, "icon": icon, "title": T(*title), "subtitle": T(*subtitle),
            "blocks": blocks}


TAKBIR = A("اللَّهُ أَكْبَرُ", "Allāhu akbar", "Allah is the Greatest.", "Allah Maha Besar.", "تكبيرة.")

FATIHA = Q("1:1-7",
           "Bismillāhir-raḥmānir-raḥīm. Al-ḥamdu lillāhi rabbil-ʿālamīn. Ar-raḥmānir-raḥīm. Māliki yawmid-dīn. "
           "Iyyāka naʿbudu wa iyyāka nastaʿīn. Ihdinaṣ-ṣirāṭal-mustaqīm. Ṣirāṭal-ladhīna anʿamta ʿalayhim "
           "ghayril-maghḍūbi ʿalayhim wa laḍ-ḍāllīn.",
           "سورة الفاتحة، تُقرأ في كل ركعة.")

