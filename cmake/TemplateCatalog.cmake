# Makes the home page's template catalogue from our label documents:
# "list.js" (name, size and file of each) and an SVG thumbnail of each,
# drawn from the paper and its items' boxes.
#   cmake -DTEMPLATE_DIR=<folder of *.xml> -DOUTPUT_DIR=<folder> -P TemplateCatalog.cmake

# The value of an attribute in an element's text; "" when absent.
function(attribute_of element name result)
    if(element MATCHES " ${name}=\"([^\"]*)\"")
        set(${result} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    else()
        set(${result} "" PARENT_SCOPE)
    endif()
endfunction()

# The fill of an item's box by item type: texts grey, barcodes and codes dark,
# frames outlined.
function(box_of item result)
    attribute_of("${item}" itemtype type)
    attribute_of("${item}" l left)
    attribute_of("${item}" t top)
    attribute_of("${item}" w width)
    attribute_of("${item}" h height)
    if(type STREQUAL "7" OR type STREQUAL "8")
        set(style "fill=\"#424C55\"")
    elseif(type STREQUAL "2")
        set(style "fill=\"none\" stroke=\"#424C55\" stroke-width=\"0.4\"")
    else()
        set(style "fill=\"#C4CAD0\"")
    endif()
    set(${result} "<rect x=\"${left}\" y=\"${top}\" width=\"${width}\" height=\"${height}\" ${style}/>"
        PARENT_SCOPE)
endfunction()

file(GLOB templates RELATIVE "${TEMPLATE_DIR}" "${TEMPLATE_DIR}/*.xml")
list(SORT templates)
set(entries "")
foreach(template IN LISTS templates)
    file(READ "${TEMPLATE_DIR}/${template}" content)
    string(REGEX MATCH "<Tessra[^>]*>" root "${content}")
    string(REGEX MATCH "<paper[^>]*>" paper "${content}")
    attribute_of("${root}" title title)
    attribute_of("${root}" title_zh title_zh)
    attribute_of("${paper}" w width)
    attribute_of("${paper}" h height)
    string(REGEX MATCHALL "<drawobj[^>]*>" items "${content}")
    set(boxes "")
    foreach(item IN LISTS items)
        box_of("${item}" box)
        string(APPEND boxes "  ${box}\n")
    endforeach()
    string(REGEX REPLACE "\\.xml$" ".svg" thumbnail "${template}")
    file(WRITE "${OUTPUT_DIR}/${thumbnail}.new"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ${width} ${height}\">\n"
         "  <rect width=\"${width}\" height=\"${height}\" rx=\"1.5\" fill=\"#FFFFFF\"/>\n${boxes}</svg>\n")
    file(COPY_FILE "${OUTPUT_DIR}/${thumbnail}.new" "${OUTPUT_DIR}/${thumbnail}" ONLY_IF_DIFFERENT)
    file(REMOVE "${OUTPUT_DIR}/${thumbnail}.new")
    list(APPEND entries "  { \"file\": \"templates/${template}\", \"thumbnail\": \"templates/${thumbnail}\", \
\"name\": { \"en\": \"${title}\", \"zh\": \"${title_zh}\" }, \"width\": ${width}, \"height\": ${height} }")
endforeach()
list(JOIN entries ",\n" list)
file(WRITE "${OUTPUT_DIR}/list.js.new"
     "// Made by the build from the templates beside it.\nvar TessraTemplates = [\n${list}\n];\n")
file(COPY_FILE "${OUTPUT_DIR}/list.js.new" "${OUTPUT_DIR}/list.js" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT_DIR}/list.js.new")
