/*
 * Puts one colour through a full round trip: a maker builds an element in a DOM document, the
 * writer turns that document into text, and a reader parses the text and hands the element to an
 * item maker that takes the colour out again. Maker and reader are both held through their base
 * classes, so the virtual calls are tested along with the values. The text itself is checked
 * between the two halves.
 */
#include "storage/xml/CXMLAbstractDOMTreeMaker.h"
#include "storage/xml/CXMLAbstractItemMaker.h"
#include "storage/xml/XMLHelpers.h"
#include "XmlTestSupport.h"

#include <xercesc/dom/DOM.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using xercesc::DOMDocument;
using xercesc::DOMElement;
using xercesc::DOMImplementation;

namespace {

struct Colour {
    int red = 0, green = 0, blue = 0;
};

// An element writer in the manner of the item writers: fills the element
// the caller made, through the maker's own create helpers.
class ColourMaker : public CXMLAbstractDOMTreeMaker {
public:
    ColourMaker(DOMDocument* document, DOMElement* element, Colour colour)
        : CXMLAbstractDOMTreeMaker(document, element),
          colour_(colour)
    {
    }

    bool MakeTree() override
    {
        // A maker without a document or an element answers false before it touches either pointer;
        // the orphan at the end of the test relies on this.
        if (!GetDocument() || !GetElement())
            return false;
        DOMElement* color = CreateXMLChildElement(GetElement(), "color");
        SetXMLAttributeInt(color, "red", colour_.red);
        SetXMLAttributeInt(color, "green", colour_.green);
        SetXMLAttributeInt(color, "blue", colour_.blue);
        // The reader below does not look at alpha and name, so the test checks them in the written
        // text.
        CreateXMLChildElementInt(GetElement(), "alpha", 255);
        CreateXMLChildElement(GetElement(), "name", std::string("rood"));
        return true;
    }

private:
    Colour colour_;
};

// And the matching element reader.
class ColourReader : public CXMLAbstractItemMaker {
public:
    using CXMLAbstractItemMaker::CXMLAbstractItemMaker;

    bool IsReady() override { return true; }

    bool Read(Colour* out) const
    {
        // Without a color child the answer is false and *out keeps what it held.
        const DOMElement* color = FindXMLChildElement(GetElement(), "color");
        if (!color)
            return false;
        out->red = GetXMLAttributeInt(color, "red");
        out->green = GetXMLAttributeInt(color, "green");
        out->blue = GetXMLAttributeInt(color, "blue");
        return true;
    }
};

TEST(ElementMakers, AnElementWrittenByAMakerReadsBackThroughAnItemMaker)
{
    LambdaWriter writer([](LambdaWriter& self, DOMImplementation* implementation) {
        DOMDocument* document = self.CreateDocument(implementation, "items");
        DOMElement* item = CreateXMLChildElement(document, document->getDocumentElement(),
                                                 "itemInfo", nullptr);
        // Destroyed through the base.
        std::unique_ptr<CXMLAbstractDOMTreeMaker> maker =
            std::make_unique<ColourMaker>(document, item, Colour{200, 10, 0});
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a lambda returning
        // the document cannot do.
        EXPECT_TRUE(maker->MakeTree());
        return document;
    });
    std::string text;
    ASSERT_EQ(writer.WriteToText(&text), 0);
    EXPECT_NE(text.find("red=\"200\""), std::string::npos) << text;
    EXPECT_NE(text.find("<alpha>255</alpha>"), std::string::npos) << text;
    EXPECT_NE(text.find("<name>rood</name>"), std::string::npos) << text;

    Colour colour;
    LambdaReader reader([&](DOMElement* root) {
        std::unique_ptr<CXMLAbstractItemMaker> maker =
            std::make_unique<ColourReader>(FindXMLChildElement(root, "itemInfo"));
        EXPECT_TRUE(maker->IsReady());
        EXPECT_TRUE(static_cast<ColourReader&>(*maker).Read(&colour));
        return 0;
    });
    ASSERT_EQ(reader.ReadFromText(text), 0);
    EXPECT_EQ(colour.red, 200);
    EXPECT_EQ(colour.green, 10);
    EXPECT_EQ(colour.blue, 0);

    ColourMaker orphan(nullptr, nullptr, Colour{});
    EXPECT_FALSE(orphan.MakeTree());
}

}  // namespace
