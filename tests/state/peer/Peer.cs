// The save record as a .NET program declares it, read and written with the runtime's own
// BinaryFormatter, so the game's stream can be checked against the real thing.
//
//   mono Peer.exe read FILE                  prints name=bits for every member, in order
//   mono Peer.exe write FILE name=bits ...   members not named stay 0 / false
//
// "bits" is the member's value as an unsigned 32-bit number: an int's two's complement, a
// float's IEEE 754 bits, 1 or 0 for a flag. That keeps every comparison exact.
using System;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class playerdata
{
    public int hari;
    public int jam;
    public int daysurvive;
    public int jumlahmedkit;
    public int healAmmount;
    public int zombieroaming;
    public int batasmobspawn;
    public int killcount;
    public int point;
    public int jumlahpelururifle;
    public int jumlahpelurushotgun;
    public int maxholdrifle;
    public int maxholdshotgun;
    public float health;
    public float maxcastingloottime;
    public float maxhealtime;
    public float areadengarzombie;
    public float inputanx;
    public float inputany;
    public bool dekatloot;
    public bool dekatpintumarkas;
    public bool lanjutan;
    public bool adaambilmakanan;
    public bool lose;
    public bool dapatrifle;
    public bool dapatshotgun;
    public bool suaratembak;
    public bool infiniteammo;
    public bool sudahprep;
    public bool lagitembak;
    public int weaponnow;
    public bool dapatsniper;
    public int jumlahpelurusniper;
    public int maxholdsniper;
    public int mwammonow;
    public int mwammocarrynow;
    public bool ambilkuncipln;
    public bool berhasilpln;
    public bool lighteffect;
}

// The stream names the module that wrote it; whichever it is, its playerdata is this one.
sealed class AnyModuleBinder : SerializationBinder
{
    public override Type BindToType(string assemblyName, string typeName)
    {
        return typeName == "playerdata" ? typeof(playerdata) : null;
    }
}

public static class Peer
{
    static uint Bits(object value)
    {
        if (value is int) return unchecked((uint)(int)value);
        if (value is float) return BitConverter.ToUInt32(BitConverter.GetBytes((float)value), 0);
        return (bool)value ? 1u : 0u;
    }

    static object FromBits(Type type, uint bits)
    {
        if (type == typeof(int)) return unchecked((int)bits);
        if (type == typeof(float)) return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0);
        return bits != 0;
    }

    static int Read(string path)
    {
        var formatter = new BinaryFormatter { Binder = new AnyModuleBinder() };
        object root;
        using (var stream = File.OpenRead(path)) root = formatter.Deserialize(stream);
        var record = root as playerdata;
        if (record == null)
        {
            Console.Error.WriteLine("root object is a " + root.GetType().FullName);
            return 1;
        }
        foreach (FieldInfo field in typeof(playerdata).GetFields())
            Console.WriteLine(field.Name + "=" + Bits(field.GetValue(record)).ToString(CultureInfo.InvariantCulture));
        return 0;
    }

    static int Write(string path, string[] assignments)
    {
        var record = new playerdata();
        foreach (string assignment in assignments)
        {
            string[] parts = assignment.Split('=');
            FieldInfo field = parts.Length == 2 ? typeof(playerdata).GetField(parts[0]) : null;
            if (field == null)
            {
                Console.Error.WriteLine("not a member assignment: " + assignment);
                return 2;
            }
            uint bits = uint.Parse(parts[1], CultureInfo.InvariantCulture);
            field.SetValue(record, FromBits(field.FieldType, bits));
        }
        using (var stream = File.Create(path)) new BinaryFormatter().Serialize(stream, record);
        return 0;
    }

    public static int Main(string[] args)
    {
        if (args.Length >= 2 && args[0] == "read") return Read(args[1]);
        if (args.Length >= 2 && args[0] == "write")
        {
            var rest = new string[args.Length - 2];
            Array.Copy(args, 2, rest, 0, rest.Length);
            return Write(args[1], rest);
        }
        Console.Error.WriteLine("usage: Peer.exe read FILE | write FILE name=bits ...");
        return 2;
    }
}
